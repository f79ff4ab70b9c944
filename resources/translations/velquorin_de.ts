<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="enter_name">
        <source>Enter your name to start</source>
        <translation>Gib deinen Namen ein, um loszulegen</translation>
    </message>
    <message id="player_one">
        <source>Player 1</source>
        <translation>Spieler 1</translation>
    </message>
    <message id="player_two">
        <source>Player 2</source>
        <translation>Spieler 2</translation>
    </message>
    <message id="ok">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="player_turn">
        <source>%1, it's your turn</source>
        <translation>%1 ist am Zug</translation>
    </message>
    <message id="round_of_rounds">
        <source>Round %1 of %2</source>
        <translation>Runde %1 von %2</translation>
    </message>
    <message id="iphoto_not_enough_images_in_album">
        <source>This album has too few pictures: a round needs %1 different ones.</source>
        <translation>Dieses Album hat zu wenige Bilder: Eine Runde braucht %1 verschiedene.</translation>
    </message>
    <message id="iphoto_not_enough_images">
        <source>Your photo library has too few pictures: a round needs %1 different ones.</source>
        <translation>Deine Fotobibliothek hat zu wenige Bilder: Eine Runde braucht %1 verschiedene.</translation>
    </message>
    <message id="custom_folder_not_enough_images">
        <source>Your folder has too few pictures: a round needs %1 different ones.</source>
        <translation>Dein Ordner hat zu wenige Bilder: Eine Runde braucht %1 verschiedene.</translation>
    </message>
    <message id="not_enough_images_for_round">
        <source>Not enough pictures for round %2: the deck needs %1 different ones.</source>
        <translation>Zu wenige Bilder für Runde %2: Das Deck braucht %1 verschiedene.</translation>
    </message>
    <message id="online_match_managed_by_server">
        <source>The server runs this online match.</source>
        <translation>Dieses Online-Spiel wird vom Server geleitet.</translation>
    </message>
    <message id="enter_player_names">
        <source>Enter both names to start the duel</source>
        <translation>Gebt beide Namen ein, um das Duell zu starten</translation>
    </message>
    <message id="player_choose_second_card">
        <source>%1, pick a second card</source>
        <translation>%1, wähle eine zweite Karte</translation>
    </message>
    <message id="player_found_pair">
        <source>%1 found a pair – go again!</source>
        <translation>%1 hat ein Paar gefunden – noch einmal!</translation>
    </message>
    <message id="player_starts_round">
        <source>%1 opens round %2</source>
        <translation>%1 eröffnet Runde %2</translation>
    </message>
    <message id="singleplayer_result">
        <source>Well done, %1! Time %2, misses: %3</source>
        <translation>Stark, %1! Zeit %2, Fehlversuche: %3</translation>
    </message>
    <message id="unknown_player">
        <source>Mystery player</source>
        <translation>Unbekannter Spieler</translation>
    </message>
    <message id="player_wins_score">
        <source>%1 wins %2 : %3!</source>
        <translation>%1 gewinnt %2 : %3!</translation>
    </message>
    <message id="draw_score">
        <source>A draw at %1 : %2!</source>
        <translation>Unentschieden, %1 : %2!</translation>
    </message>
    <message id="extra_turns_limit_title">
        <source>Extra turn already active</source>
        <translation>Extrazug schon aktiv</translation>
    </message>
    <message id="extra_turns_limit_message">
        <source>You can use one extra turn per round.</source>
        <translation>Pro Runde kannst du einen Extrazug einsetzen.</translation>
    </message>
    <message id="reveal_pair_limit_title">
        <source>Already peeked</source>
        <translation>Schon gespickt</translation>
    </message>
    <message id="reveal_pair_limit_message">
        <source>You have already revealed a pair this round.</source>
        <translation>Du hast in dieser Runde schon ein Paar aufgedeckt.</translation>
    </message>
    <message id="not_your_turn_title">
        <source>Not your turn</source>
        <translation>Du bist nicht am Zug</translation>
    </message>
    <message id="online_not_your_turn_message">
        <source>Power-ups can only be used on your own turn.</source>
        <translation>Power-ups kannst du nur in deinem eigenen Zug einsetzen.</translation>
    </message>
    <message id="extra_turns_offline_title">
        <source>Extra turns are for online play</source>
        <translation>Extrazüge gibt es nur online</translation>
    </message>
    <message id="extra_turns_offline_message">
        <source>Solo, every turn is yours anyway. Save your extra turns for an online match.</source>
        <translation>Im Solospiel gehört dir sowieso jeder Zug. Heb dir die Extrazüge für ein Online-Spiel auf.</translation>
    </message>
    <message id="iphoto_access_denied">
        <source>No access to your photos</source>
        <translation>Kein Zugriff auf deine Fotos</translation>
    </message>
    <message id="iphoto_access_denied_info">
        <source>Allow Velquorin to read your Pictures folder to play with your own photos.</source>
        <translation>Erlaube Velquorin, deinen Bilder-Ordner zu lesen, um mit deinen eigenen Fotos zu spielen.</translation>
    </message>
    <message id="iphoto_album_not_found">
        <source>Album not found</source>
        <translation>Album nicht gefunden</translation>
    </message>
    <message id="iphoto_album_not_found_info">
        <source>The chosen album is gone. Pick another album or all photos.</source>
        <translation>Das gewählte Album gibt es nicht mehr. Wähle ein anderes Album oder alle Fotos.</translation>
    </message>
    <message id="iphoto_no_images_found">
        <source>No pictures found</source>
        <translation>Keine Bilder gefunden</translation>
    </message>
    <message id="iphoto_no_images_found_info">
        <source>There are no pictures in your photo library yet.</source>
        <translation>In deiner Fotobibliothek sind noch keine Bilder.</translation>
    </message>
    <message id="highscores_export_error_title">
        <source>The highscores could not be saved</source>
        <translation>Die Highscores konnten nicht gespeichert werden</translation>
    </message>
    <message id="highscores_html_title">
        <source>Velquorin Highscores</source>
        <translation>Velquorin-Highscores</translation>
    </message>
    <message id="highscores_html_subtitle">
        <source>Current settings: board size %2, %3 rounds per game</source>
        <translation>Aktuelle Einstellungen: Spielfeldgröße %2, %3 Runden pro Spiel</translation>
    </message>
    <message id="highscores_html_generated">
        <source>Created on %1</source>
        <translation>Erstellt am %1</translation>
    </message>
    <message id="highscores_filter_cards">
        <source>Board</source>
        <translation>Spielfeld</translation>
    </message>
    <message id="highscores_filter_round">
        <source>Rounds</source>
        <translation>Runden</translation>
    </message>
    <message id="highscores_filter_mode">
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message id="highscores_filter_all">
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message id="highscores_filter_reset">
        <source>Show all</source>
        <translation>Alle zeigen</translation>
    </message>
    <message id="highscores_mode_solo">
        <source>Solo</source>
        <translation>Solo</translation>
    </message>
    <message id="highscores_mode_versus">
        <source>Versus</source>
        <translation>Duell</translation>
    </message>
    <message id="highscores_html_player">
        <source>Player</source>
        <translation>Spieler</translation>
    </message>
    <message id="highscores_html_time">
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message id="highscores_html_failures">
        <source>Misses / Score</source>
        <translation>Fehlversuche / Punkte</translation>
    </message>
    <message id="highscores_html_cards">
        <source>Board</source>
        <translation>Spielfeld</translation>
    </message>
    <message id="highscores_html_rounds">
        <source>Rounds</source>
        <translation>Runden</translation>
    </message>
    <message id="highscores_html_mode">
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message id="highscores_empty">
        <source>No results yet – play a game and come back!</source>
        <translation>Noch keine Ergebnisse – spiel eine Partie und schau wieder vorbei!</translation>
    </message>
    <message id="achievement_first_game_title">
        <source>First Steps</source>
        <translation>Erste Schritte</translation>
    </message>
    <message id="achievement_first_game_description">
        <source>Start your first game.</source>
        <translation>Starte dein erstes Spiel.</translation>
    </message>
    <message id="achievement_first_round_title">
        <source>Round One</source>
        <translation>Runde eins</translation>
    </message>
    <message id="achievement_first_round_description">
        <source>Clear your first board.</source>
        <translation>Räume dein erstes Spielfeld ab.</translation>
    </message>
    <message id="achievement_all_rounds_title">
        <source>Finisher</source>
        <translation>Durchgezogen</translation>
    </message>
    <message id="achievement_all_rounds_description">
        <source>Complete a solo game, every round of it.</source>
        <translation>Beende ein Solospiel mit allen Runden.</translation>
    </message>
    <message id="achievement_flawless_title">
        <source>Flawless</source>
        <translation>Makellos</translation>
    </message>
    <message id="achievement_flawless_description">
        <source>Complete a solo game without a single miss.</source>
        <translation>Beende ein Solospiel ohne einen einzigen Fehlversuch.</translation>
    </message>
    <message id="achievement_speedrunner_title">
        <source>Speedrunner</source>
        <translation>Speedrunner</translation>
    </message>
    <message id="achievement_speedrunner_description">
        <source>Complete a solo game within one minute.</source>
        <translation>Beende ein Solospiel in höchstens einer Minute.</translation>
    </message>
    <message id="achievement_ten_games_title">
        <source>Warming Up</source>
        <translation>Warmgespielt</translation>
    </message>
    <message id="achievement_ten_games_description">
        <source>Start 10 games.</source>
        <translation>Starte 10 Spiele.</translation>
    </message>
    <message id="achievement_first_versus_title">
        <source>Face to Face</source>
        <translation>Auge in Auge</translation>
    </message>
    <message id="achievement_first_versus_description">
        <source>Start your first versus game.</source>
        <translation>Starte dein erstes Duell.</translation>
    </message>
    <message id="achievement_first_online_title">
        <source>Hello, World</source>
        <translation>Hallo, Welt</translation>
    </message>
    <message id="achievement_first_online_description">
        <source>Finish your first online match.</source>
        <translation>Beende dein erstes Online-Spiel.</translation>
    </message>
    <message id="achievement_first_chat_title">
        <source>Icebreaker</source>
        <translation>Eisbrecher</translation>
    </message>
    <message id="achievement_first_chat_description">
        <source>Send your first chat message.</source>
        <translation>Schreibe deine erste Chatnachricht.</translation>
    </message>
    <message id="achievement_highscore_title">
        <source>On the Board</source>
        <translation>Verewigt</translation>
    </message>
    <message id="achievement_highscore_description">
        <source>Get a result into the highscores.</source>
        <translation>Bringe ein Ergebnis in die Highscores.</translation>
    </message>
    <message id="achievement_twenty_games_title">
        <source>Regular</source>
        <translation>Stammgast</translation>
    </message>
    <message id="achievement_twenty_games_description">
        <source>Start 20 games.</source>
        <translation>Starte 20 Spiele.</translation>
    </message>
    <message id="achievement_online_regular_title">
        <source>Well Connected</source>
        <translation>Gut vernetzt</translation>
    </message>
    <message id="achievement_online_regular_description">
        <source>Finish 5 online matches.</source>
        <translation>Beende 5 Online-Spiele.</translation>
    </message>
    <message id="achievement_chatty_title">
        <source>Chatty</source>
        <translation>Plaudertasche</translation>
    </message>
    <message id="achievement_chatty_description">
        <source>Send 10 chat messages.</source>
        <translation>Schreibe 10 Chatnachrichten.</translation>
    </message>
    <message id="achievement_solo_veteran_title">
        <source>Solo Veteran</source>
        <translation>Solo-Veteran</translation>
    </message>
    <message id="achievement_solo_veteran_description">
        <source>Complete 5 solo games.</source>
        <translation>Beende 5 Solospiele.</translation>
    </message>
    <message id="achievement_fifty_games_title">
        <source>On Fire</source>
        <translation>Feuer und Flamme</translation>
    </message>
    <message id="achievement_fifty_games_description">
        <source>Start 50 games.</source>
        <translation>Starte 50 Spiele.</translation>
    </message>
    <message id="achievement_hundred_rounds_title">
        <source>Centurion</source>
        <translation>Zenturio</translation>
    </message>
    <message id="achievement_hundred_rounds_description">
        <source>Clear 100 boards.</source>
        <translation>Räume 100 Spielfelder ab.</translation>
    </message>
    <message id="achievement_solo_master_title">
        <source>Solo Master</source>
        <translation>Solo-Meister</translation>
    </message>
    <message id="achievement_solo_master_description">
        <source>Complete 25 solo games.</source>
        <translation>Beende 25 Solospiele.</translation>
    </message>
    <message id="achievement_versus_regular_title">
        <source>Old Rivals</source>
        <translation>Alte Rivalen</translation>
    </message>
    <message id="achievement_versus_regular_description">
        <source>Complete 10 versus games.</source>
        <translation>Beende 10 Duelle.</translation>
    </message>
    <message id="achievement_online_veteran_title">
        <source>Online Veteran</source>
        <translation>Online-Veteran</translation>
    </message>
    <message id="achievement_online_veteran_description">
        <source>Finish 25 online matches.</source>
        <translation>Beende 25 Online-Spiele.</translation>
    </message>
    <message id="achievement_super_chatty_title">
        <source>Chatterbox</source>
        <translation>Quasselstrippe</translation>
    </message>
    <message id="achievement_super_chatty_description">
        <source>Send 50 chat messages.</source>
        <translation>Schreibe 50 Chatnachrichten.</translation>
    </message>
    <message id="achievement_perfect_streak_title">
        <source>Ice Cold</source>
        <translation>Eiskalt</translation>
    </message>
    <message id="achievement_perfect_streak_description">
        <source>Complete 3 solo games in a row without a miss.</source>
        <translation>Beende 3 Solospiele in Folge ohne Fehlversuch.</translation>
    </message>
    <message id="achievement_lightning_mind_title">
        <source>Lightning Mind</source>
        <translation>Blitzmerker</translation>
    </message>
    <message id="achievement_lightning_mind_description">
        <source>Complete a solo game within 30 seconds.</source>
        <translation>Beende ein Solospiel in höchstens 30 Sekunden.</translation>
    </message>
    <message id="achievement_pair_collector_title">
        <source>Pair Collector</source>
        <translation>Paarsammler</translation>
    </message>
    <message id="achievement_pair_collector_description">
        <source>Collect 100 pairs on the final boards of your solo games.</source>
        <translation>Sammle 100 Paare auf den letzten Spielfeldern deiner Solospiele.</translation>
    </message>
    <message id="achievement_credit_hoarder_title">
        <source>Treasure Chest</source>
        <translation>Schatztruhe</translation>
    </message>
    <message id="achievement_credit_hoarder_description">
        <source>Complete a solo game with at least 100 credits in your wallet.</source>
        <translation>Beende ein Solospiel mit mindestens 100 Credits im Geldbeutel.</translation>
    </message>
    <message id="achievement_reveal_pair_curious_title">
        <source>Curious</source>
        <translation>Neugierig</translation>
    </message>
    <message id="achievement_reveal_pair_curious_description">
        <source>Reveal a pair 5 times.</source>
        <translation>Decke 5-mal ein Paar auf.</translation>
    </message>
    <message id="achievement_reveal_pair_expert_title">
        <source>Sneak Peek</source>
        <translation>Spickprofi</translation>
    </message>
    <message id="achievement_reveal_pair_expert_description">
        <source>Reveal a pair 10 times.</source>
        <translation>Decke 10-mal ein Paar auf.</translation>
    </message>
    <message id="achievement_reveal_pair_master_title">
        <source>All-Seeing</source>
        <translation>Allsehend</translation>
    </message>
    <message id="achievement_reveal_pair_master_description">
        <source>Reveal a pair 20 times.</source>
        <translation>Decke 20-mal ein Paar auf.</translation>
    </message>
    <message id="achievements_window_title">
        <source>Achievements</source>
        <translation>Erfolge</translation>
    </message>
    <message id="achievement_unlocked_badge">
        <source>Unlocked</source>
        <translation>Freigeschaltet</translation>
    </message>
    <message id="close_button">
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message id="premium_deck_bronze">
        <source>Bronze Exclusive</source>
        <translation>Bronze Exklusiv</translation>
    </message>
    <message id="premium_deck_silver">
        <source>Silver Exclusive</source>
        <translation>Silber Exklusiv</translation>
    </message>
    <message id="premium_deck_gold">
        <source>Gold Exclusive</source>
        <translation>Gold Exklusiv</translation>
    </message>
    <message id="premium_deck_platinum">
        <source>Platinum Exclusive</source>
        <translation>Platin Exklusiv</translation>
    </message>
    <message id="powerup_extra_turn">
        <source>Extra Turn</source>
        <translation>Extrazug</translation>
    </message>
    <message id="powerup_reveal_pair">
        <source>Reveal a Pair</source>
        <translation>Paar aufdecken</translation>
    </message>
    <message id="store_title">
        <source>Shop</source>
        <translation>Shop</translation>
    </message>
    <message id="credits_title">
        <source>Your credits</source>
        <translation>Deine Credits</translation>
    </message>
    <message id="%lld">
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message id="premium_decks_title">
        <source>Premium decks</source>
        <translation>Premium-Decks</translation>
    </message>
    <message id="powerups_title">
        <source>Power-ups</source>
        <translation>Power-ups</translation>
    </message>
    <message id="store_item_unlocked">
        <source>Unlocked</source>
        <translation>Freigeschaltet</translation>
    </message>
    <message id="store_item_purchased">
        <source>Yours</source>
        <translation>Deins</translation>
    </message>
    <message id="store_price_format">
        <source>%1 credits</source>
        <translation>%1 Credits</translation>
    </message>
    <message id="store_inventory_format">
        <source>You own %1</source>
        <translation>Im Besitz: %1</translation>
    </message>
    <message id="unlock_button">
        <source>Unlock</source>
        <translation>Freischalten</translation>
    </message>
    <message id="buy_button">
        <source>Buy</source>
        <translation>Kaufen</translation>
    </message>
    <message id="settings_title">
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message id="achievement_unlocked_title">
        <source>Achievement unlocked!</source>
        <translation>Erfolg freigeschaltet!</translation>
    </message>
    <message id="%@: %lld">
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message id="online_mode_label">
        <source>Online</source>
        <translation>Online</translation>
    </message>
    <message id="online_users_label">
        <source>%1 online</source>
        <translation>%1 online</translation>
    </message>
    <message id="time_label">
        <source>Time: %1</source>
        <translation>Zeit: %1</translation>
    </message>
    <message id="failed_attempts_label">
        <source>Misses: %1</source>
        <translation>Fehlversuche: %1</translation>
    </message>
    <message id="Credits">
        <source>Credits</source>
        <translation>Credits</translation>
    </message>
    <message id="extra_turns_inventory_format">
        <source>Extra turns: %1</source>
        <translation>Extrazüge: %1</translation>
    </message>
    <message id="activate_extra_turn_button">
        <source>Use extra turn</source>
        <translation>Extrazug einsetzen</translation>
    </message>
    <message id="extra_turns_active_format">
        <source>Active: %1</source>
        <translation>Aktiv: %1</translation>
    </message>
    <message id="reveal_pair_inventory_format">
        <source>Pair reveals: %1</source>
        <translation>Paar aufdecken: %1</translation>
    </message>
    <message id="activate_reveal_pair_button">
        <source>Reveal a pair</source>
        <translation>Paar aufdecken</translation>
    </message>
    <message id="open_store_button">
        <source>Shop</source>
        <translation>Shop</translation>
    </message>
    <message id="open_achievements_button">
        <source>Achievements</source>
        <translation>Erfolge</translation>
    </message>
    <message id="preferences_play_sounds">
        <source>Play sounds</source>
        <translation>Töne abspielen</translation>
    </message>
    <message id="preferences_sound_features">
        <source>Sound effects</source>
        <translation>Soundeffekte</translation>
    </message>
    <message id="preferences_volume">
        <source>Volume</source>
        <translation>Lautstärke</translation>
    </message>
    <message id="preferences_launch_fullscreen">
        <source>Start in full screen</source>
        <translation>Im Vollbild starten</translation>
    </message>
    <message id="preferences_sound_card_flip">
        <source>Card flips</source>
        <translation>Karte umdrehen</translation>
    </message>
    <message id="preferences_sound_card_reset">
        <source>Cards turning back</source>
        <translation>Karten drehen sich zurück</translation>
    </message>
    <message id="preferences_sound_card_done">
        <source>Pair found</source>
        <translation>Paar gefunden</translation>
    </message>
    <message id="preferences_sound_next_round">
        <source>Next round</source>
        <translation>Nächste Runde</translation>
    </message>
    <message id="preferences_sound_game_done">
        <source>Game finished</source>
        <translation>Spiel beendet</translation>
    </message>
    <message id="preferences_sound_message_received">
        <source>Chat messages</source>
        <translation>Chatnachrichten</translation>
    </message>
    <message id="preferences_sound_achievement">
        <source>Achievements</source>
        <translation>Erfolge</translation>
    </message>
    <message id="preferences_sound_rematch_request">
        <source>Rematch requests</source>
        <translation>Revanche-Anfragen</translation>
    </message>
    <message id="versus_mode">
        <source>Versus mode (two players)</source>
        <translation>Duell-Modus (zwei Spieler)</translation>
    </message>
    <message id="solo_title">
        <source>Solo</source>
        <translation>Solo</translation>
    </message>
    <message id="player_name_label">
        <source>Your name</source>
        <translation>Dein Name</translation>
    </message>
    <message id="versus_setup_title">
        <source>Versus</source>
        <translation>Duell</translation>
    </message>
    <message id="player_one_label">
        <source>First player</source>
        <translation>Erster Spieler</translation>
    </message>
    <message id="player_two_label">
        <source>Second player</source>
        <translation>Zweiter Spieler</translation>
    </message>
    <message id="open_highscores_html">
        <source>Show highscores</source>
        <translation>Highscores anzeigen</translation>
    </message>
    <message id="reset_highscores">
        <source>Reset highscores</source>
        <translation>Highscores zurücksetzen</translation>
    </message>
    <message id="start_new_game_hint">
        <source>Up for another round? Start a new game.</source>
        <translation>Noch eine Partie? Starte ein neues Spiel.</translation>
    </message>
    <message id="start_game">
        <source>Start game</source>
        <translation>Spiel starten</translation>
    </message>
    <message id="start_versus_game">
        <source>Start duel</source>
        <translation>Duell starten</translation>
    </message>
    <message id="start_online_room_hint">
        <source>Create a room or join one to play online.</source>
        <translation>Erstelle einen Raum oder tritt einem bei, um online zu spielen.</translation>
    </message>
    <message id="start_versus_intro_hint">
        <source>Enter both names to start a duel.</source>
        <translation>Gebt beide Namen ein, um ein Duell zu starten.</translation>
    </message>
    <message id="start_versus_press_button_hint">
        <source>All set – press “Start duel”.</source>
        <translation>Alles bereit – drückt „Duell starten“.</translation>
    </message>
    <message id="start_game_intro_hint">
        <source>Enter your name to begin.</source>
        <translation>Gib deinen Namen ein, um zu beginnen.</translation>
    </message>
    <message id="start_game_press_button_hint">
        <source>All set – press “Start game”.</source>
        <translation>Alles bereit – drück „Spiel starten“.</translation>
    </message>
    <message id="reset_highscores_confirm_title">
        <source>Reset all highscores?</source>
        <translation>Alle Highscores zurücksetzen?</translation>
    </message>
    <message id="reset_highscores_confirm_info">
        <source>Every stored result will be deleted. This cannot be undone.</source>
        <translation>Alle gespeicherten Ergebnisse werden gelöscht. Das lässt sich nicht rückgängig machen.</translation>
    </message>
    <message id="reset_highscores_confirm_button">
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message id="cancel_button">
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="game_settings_deck_label">
        <source>Card deck</source>
        <translation>Kartendeck</translation>
    </message>
    <message id="game_settings_cards_label">
        <source>Board size</source>
        <translation>Spielfeldgröße</translation>
    </message>
    <message id="game_settings_rounds_label">
        <source>Rounds</source>
        <translation>Runden</translation>
    </message>
    <message id="deck_custom_folder">
        <source>My own folder…</source>
        <translation>Eigener Ordner…</translation>
    </message>
    <message id="deck_70s">
        <source>70s</source>
        <translation>70er</translation>
    </message>
    <message id="deck_80s">
        <source>80s</source>
        <translation>80er</translation>
    </message>
    <message id="deck_animals">
        <source>Animals</source>
        <translation>Tiere</translation>
    </message>
    <message id="deck_classic_cars">
        <source>Classic Cars</source>
        <translation>Oldtimer</translation>
    </message>
    <message id="deck_cyberpunk">
        <source>Cyberpunk</source>
        <translation>Cyberpunk</translation>
    </message>
    <message id="deck_kids">
        <source>Kids</source>
        <translation>Kinder</translation>
    </message>
    <message id="iphoto_source_label">
        <source>Photo source</source>
        <translation>Fotoquelle</translation>
    </message>
    <message id="iphoto_library_option">
        <source>All photos</source>
        <translation>Alle Fotos</translation>
    </message>
    <message id="custom_folder_path_label">
        <source>Picture folder</source>
        <translation>Bilderordner</translation>
    </message>
    <message id="alert_ok">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="server_player_banned_title">
        <source>You have been banned</source>
        <translation>Du wurdest gesperrt</translation>
    </message>
    <message id="private_room_password_error_title">
        <source>Can't join this room</source>
        <translation>Beitritt nicht möglich</translation>
    </message>
    <message id="server_awaiting_roundlayout">
        <source>Preparing the next round…</source>
        <translation>Die nächste Runde wird vorbereitet…</translation>
    </message>
    <message id="server_invite_code_required">
        <source>This room is private: please enter its invite code.</source>
        <translation>Dieser Raum ist privat: Bitte gib den Einladungscode ein.</translation>
    </message>
    <message id="draw">
        <source>It's a draw!</source>
        <translation>Unentschieden!</translation>
    </message>
    <message id="winner_is">
        <source>%1 wins!</source>
        <translation>%1 gewinnt!</translation>
    </message>
    <message id="chat_report_submitted">
        <source>Thanks – the message has been reported.</source>
        <translation>Danke – die Nachricht wurde gemeldet.</translation>
    </message>
    <message id="chat_player_blocked_format">
        <source>You blocked %1.</source>
        <translation>Du hast %1 blockiert.</translation>
    </message>
    <message id="chat_player_unblocked_format">
        <source>You unblocked %1.</source>
        <translation>%1 ist nicht mehr blockiert.</translation>
    </message>
    <message id="online_name_required_title">
        <source>Name needed</source>
        <translation>Name fehlt</translation>
    </message>
    <message id="online_name_required_message">
        <source>Enter a name so the others know who they are playing.</source>
        <translation>Gib einen Namen ein, damit die anderen wissen, gegen wen sie spielen.</translation>
    </message>
    <message id="online_iphoto_not_supported_title">
        <source>Photos stay offline</source>
        <translation>Fotos bleiben offline</translation>
    </message>
    <message id="online_iphoto_not_supported_info">
        <source>Your opponents can't see your photos. Pick one of the built-in decks for online play.</source>
        <translation>Deine Gegner sehen deine Fotos nicht. Wähle für Online-Spiele eines der mitgelieferten Decks.</translation>
    </message>
    <message id="online_custom_folder_not_supported_title">
        <source>Your folder stays offline</source>
        <translation>Dein Ordner bleibt offline</translation>
    </message>
    <message id="online_custom_folder_not_supported_info">
        <source>Your opponents can't see the pictures in your folder. Pick one of the built-in decks for online play.</source>
        <translation>Deine Gegner sehen die Bilder in deinem Ordner nicht. Wähle für Online-Spiele eines der mitgelieferten Decks.</translation>
    </message>
    <message id="online_title">
        <source>Play online</source>
        <translation>Online spielen</translation>
    </message>
    <message id="online_highscores_button">
        <source>Online highscores</source>
        <translation>Online-Highscores</translation>
    </message>
    <message id="online_name_optional">
        <source>Online name (optional)</source>
        <translation>Online-Name (optional)</translation>
    </message>
    <message id="rejoin_button">
        <source>Rejoin</source>
        <translation>Zurückkehren</translation>
    </message>
    <message id="private_room_toggle">
        <source>Private room</source>
        <translation>Privater Raum</translation>
    </message>
    <message id="open_rooms_button">
        <source>Browse rooms</source>
        <translation>Räume ansehen</translation>
    </message>
    <message id="Passwort: %@">
        <source>Invite code: %1</source>
        <translation>Passwort: %1</translation>
    </message>
    <message id="connect_button">
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message id="leave_button">
        <source>Disconnect</source>
        <translation>Trennen</translation>
    </message>
    <message id="create_room_button">
        <source>Create room</source>
        <translation>Raum erstellen</translation>
    </message>
    <message id="close_room_button">
        <source>Close room</source>
        <translation>Raum schließen</translation>
    </message>
    <message id="leave_room_button">
        <source>Leave room</source>
        <translation>Raum verlassen</translation>
    </message>
    <message id="connection_disconnected">
        <source>Offline</source>
        <translation>Offline</translation>
    </message>
    <message id="connection_connecting">
        <source>Connecting…</source>
        <translation>Verbinde…</translation>
    </message>
    <message id="connection_connected">
        <source>Online</source>
        <translation>Online</translation>
    </message>
    <message id="connection_in_room">
        <source>In room %1</source>
        <translation>Im Raum %1</translation>
    </message>
    <message id="connection_in_match">
        <source>Playing in room %1</source>
        <translation>Spiel läuft in Raum %1</translation>
    </message>
    <message id="end_game">
        <source>End game</source>
        <translation>Spiel beenden</translation>
    </message>
    <message id="accept_rematch_button">
        <source>Accept rematch</source>
        <translation>Revanche annehmen</translation>
    </message>
    <message id="decline_rematch_button">
        <source>No thanks</source>
        <translation>Nein danke</translation>
    </message>
    <message id="opponent_requested_rematch_hint">
        <source>Your opponent wants a rematch!</source>
        <translation>Dein Gegner will eine Revanche!</translation>
    </message>
    <message id="request_rematch_button">
        <source>Rematch?</source>
        <translation>Revanche?</translation>
    </message>
    <message id="waiting_for_rematch_button">
        <source>Waiting for rematch…</source>
        <translation>Warte auf Revanche…</translation>
    </message>
    <message id="rooms_window_title">
        <source>Rooms</source>
        <translation>Räume</translation>
    </message>
    <message id="room_filter_search_placeholder">
        <source>Search rooms, hosts, decks…</source>
        <translation>Räume, Gastgeber, Decks suchen…</translation>
    </message>
    <message id="room_filter_private_label">
        <source>Access</source>
        <translation>Zugang</translation>
    </message>
    <message id="room_filter_private_all">
        <source>All rooms</source>
        <translation>Alle Räume</translation>
    </message>
    <message id="room_filter_private_only">
        <source>Private only</source>
        <translation>Nur private</translation>
    </message>
    <message id="room_filter_public_only">
        <source>Public only</source>
        <translation>Nur öffentliche</translation>
    </message>
    <message id="room_filter_status_label">
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message id="room_filter_status_all">
        <source>Any status</source>
        <translation>Jeder Status</translation>
    </message>
    <message id="room_filter_status_waiting">
        <source>Waiting</source>
        <translation>Wartend</translation>
    </message>
    <message id="room_filter_status_running">
        <source>Running</source>
        <translation>Laufend</translation>
    </message>
    <message id="room_filter_deck_label">
        <source>Deck</source>
        <translation>Deck</translation>
    </message>
    <message id="room_filter_deck_all">
        <source>All decks</source>
        <translation>Alle Decks</translation>
    </message>
    <message id="room_filter_reset_button">
        <source>Reset filters</source>
        <translation>Filter zurücksetzen</translation>
    </message>
    <message id="room_status_waiting">
        <source>Waiting for players</source>
        <translation>Wartet auf Spieler</translation>
    </message>
    <message id="room_status_running">
        <source>In play</source>
        <translation>Läuft</translation>
    </message>
    <message id="room_status_finished">
        <source>Finished</source>
        <translation>Beendet</translation>
    </message>
    <message id="no_rooms_available_title">
        <source>No open rooms</source>
        <translation>Keine offenen Räume</translation>
    </message>
    <message id="no_rooms_available_message">
        <source>Create a room and invite a friend, or check back in a moment.</source>
        <translation>Erstelle einen Raum und lade jemanden ein, oder schau gleich noch einmal vorbei.</translation>
    </message>
    <message id="refresh_button">
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message id="host_label">
        <source>Host: %1</source>
        <translation>Gastgeber: %1</translation>
    </message>
    <message id="room_details_format">
        <source>%1 rounds · board %2 · %3</source>
        <translation>%1 Runden · Spielfeld %2 · %3</translation>
    </message>
    <message id="room_players_status_format">
        <source>%1/%2 players · %3</source>
        <translation>%1/%2 Spieler · %3</translation>
    </message>
    <message id="join_button">
        <source>Join</source>
        <translation>Beitreten</translation>
    </message>
    <message id="private_room_title">
        <source>Private room</source>
        <translation>Privater Raum</translation>
    </message>
    <message id="private_room_password_prompt_format">
        <source>Enter the invite code for room %1.</source>
        <translation>Gib den Einladungscode für Raum %1 ein.</translation>
    </message>
    <message id="private_room_password_placeholder">
        <source>Invite code</source>
        <translation>Einladungscode</translation>
    </message>
    <message id="70s">
        <source>70s</source>
        <translation>70er</translation>
    </message>
    <message id="80s">
        <source>80s</source>
        <translation>80er</translation>
    </message>
    <message id="Animals">
        <source>Animals</source>
        <translation>Tiere</translation>
    </message>
    <message id="Classic Cars">
        <source>Classic Cars</source>
        <translation>Oldtimer</translation>
    </message>
    <message id="Cyberpunk">
        <source>Cyberpunk</source>
        <translation>Cyberpunk</translation>
    </message>
    <message id="Kids">
        <source>Kids</source>
        <translation>Kinder</translation>
    </message>
    <message id="chat_manage_blocked_button">
        <source>Blocked players</source>
        <translation>Blockierte Spieler</translation>
    </message>
    <message id="chat_report_message_button">
        <source>Report message</source>
        <translation>Nachricht melden</translation>
    </message>
    <message id="chat_block_player_button">
        <source>Block player</source>
        <translation>Spieler blockieren</translation>
    </message>
    <message id="chat_unblock_player_button">
        <source>Unblock</source>
        <translation>Blockierung aufheben</translation>
    </message>
    <message id="chat_message_placeholder">
        <source>Say something nice…</source>
        <translation>Schreib etwas Nettes…</translation>
    </message>
    <message id="emoji_smile">
        <source>Smile</source>
        <translation>Lächeln</translation>
    </message>
    <message id="emoji_laugh">
        <source>Laugh</source>
        <translation>Lachen</translation>
    </message>
    <message id="emoji_love">
        <source>Love</source>
        <translation>Verliebt</translation>
    </message>
    <message id="emoji_cool">
        <source>Cool</source>
        <translation>Cool</translation>
    </message>
    <message id="emoji_thinking">
        <source>Thinking</source>
        <translation>Grübeln</translation>
    </message>
    <message id="emoji_sad">
        <source>Sad</source>
        <translation>Traurig</translation>
    </message>
    <message id="emoji_party">
        <source>Party</source>
        <translation>Party</translation>
    </message>
    <message id="emoji_fire">
        <source>Fire</source>
        <translation>Feuer</translation>
    </message>
    <message id="emoji_clap">
        <source>Applause</source>
        <translation>Applaus</translation>
    </message>
    <message id="emoji_thumbs_up">
        <source>Thumbs up</source>
        <translation>Daumen hoch</translation>
    </message>
    <message id="send_button">
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message id="chat_blocked_players_title">
        <source>Blocked players</source>
        <translation>Blockierte Spieler</translation>
    </message>
    <message id="chat_blocked_players_empty">
        <source>You haven't blocked anyone.</source>
        <translation>Du hast niemanden blockiert.</translation>
    </message>
    <message id="iphoto_access_request_title">
        <source>Play with your own photos?</source>
        <translation>Mit deinen eigenen Fotos spielen?</translation>
    </message>
    <message id="iphoto_access_request_info">
        <source>Velquorin would like to read the pictures in your Pictures folder to put them on the cards. Nothing leaves your computer.</source>
        <translation>Velquorin möchte die Bilder in deinem Bilder-Ordner lesen, um sie auf die Karten zu legen. Nichts verlässt deinen Computer.</translation>
    </message>
    <message id="iphoto_access_allow">
        <source>Allow</source>
        <translation>Erlauben</translation>
    </message>
    <message id="iphoto_access_deny">
        <source>Don't allow</source>
        <translation>Nicht erlauben</translation>
    </message>
</context>
</TS>
