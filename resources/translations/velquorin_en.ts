<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="enter_name">
        <source>Enter your name to start</source>
        <translation>Enter your name to start</translation>
    </message>
    <message id="player_one">
        <source>Player 1</source>
        <translation>Player 1</translation>
    </message>
    <message id="player_two">
        <source>Player 2</source>
        <translation>Player 2</translation>
    </message>
    <message id="ok">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="player_turn">
        <source>%1, it's your turn</source>
        <translation>%1, it's your turn</translation>
    </message>
    <message id="round_of_rounds">
        <source>Round %1 of %2</source>
        <translation>Round %1 of %2</translation>
    </message>
    <message id="iphoto_not_enough_images_in_album">
        <source>This album has too few pictures: a round needs %1 different ones.</source>
        <translation>This album has too few pictures: a round needs %1 different ones.</translation>
    </message>
    <message id="iphoto_not_enough_images">
        <source>Your photo library has too few pictures: a round needs %1 different ones.</source>
        <translation>Your photo library has too few pictures: a round needs %1 different ones.</translation>
    </message>
    <message id="custom_folder_not_enough_images">
        <source>Your folder has too few pictures: a round needs %1 different ones.</source>
        <translation>Your folder has too few pictures: a round needs %1 different ones.</translation>
    </message>
    <message id="not_enough_images_for_round">
        <source>Not enough pictures for round %2: the deck needs %1 different ones.</source>
        <translation>Not enough pictures for round %2: the deck needs %1 different ones.</translation>
    </message>
    <message id="online_match_managed_by_server">
        <source>The server runs this online match.</source>
        <translation>The server runs this online match.</translation>
    </message>
    <message id="enter_player_names">
        <source>Enter both names to start the duel</source>
        <translation>Enter both names to start the duel</translation>
    </message>
    <message id="player_choose_second_card">
        <source>%1, pick a second card</source>
        <translation>%1, pick a second card</translation>
    </message>
    <message id="player_found_pair">
        <source>%1 found a pair – go again!</source>
        <translation>%1 found a pair – go again!</translation>
    </message>
    <message id="player_starts_round">
        <source>%1 opens round %2</source>
        <translation>%1 opens round %2</translation>
    </message>
    <message id="singleplayer_result">
        <source>Well done, %1! Time %2, misses: %3</source>
        <translation>Well done, %1! Time %2, misses: %3</translation>
    </message>
    <message id="unknown_player">
        <source>Mystery player</source>
        <translation>Mystery player</translation>
    </message>
    <message id="player_wins_score">
        <source>%1 wins %2 : %3!</source>
        <translation>%1 wins %2 : %3!</translation>
    </message>
    <message id="draw_score">
        <source>A draw at %1 : %2!</source>
        <translation>A draw at %1 : %2!</translation>
    </message>
    <message id="extra_turns_limit_title">
        <source>Extra turn already active</source>
        <translation>Extra turn already active</translation>
    </message>
    <message id="extra_turns_limit_message">
        <source>You can use one extra turn per round.</source>
        <translation>You can use one extra turn per round.</translation>
    </message>
    <message id="reveal_pair_limit_title">
        <source>Already peeked</source>
        <translation>Already peeked</translation>
    </message>
    <message id="reveal_pair_limit_message">
        <source>You have already revealed a pair this round.</source>
        <translation>You have already revealed a pair this round.</translation>
    </message>
    <message id="not_your_turn_title">
        <source>Not your turn</source>
        <translation>Not your turn</translation>
    </message>
    <message id="online_not_your_turn_message">
        <source>Power-ups can only be used on your own turn.</source>
        <translation>Power-ups can only be used on your own turn.</translation>
    </message>
    <message id="extra_turns_offline_title">
        <source>Extra turns are for online play</source>
        <translation>Extra turns are for online play</translation>
    </message>
    <message id="extra_turns_offline_message">
        <source>Solo, every turn is yours anyway. Save your extra turns for an online match.</source>
        <translation>Solo, every turn is yours anyway. Save your extra turns for an online match.</translation>
    </message>
    <message id="iphoto_access_denied">
        <source>No access to your photos</source>
        <translation>No access to your photos</translation>
    </message>
    <message id="iphoto_access_denied_info">
        <source>Allow Velquorin to read your Pictures folder to play with your own photos.</source>
        <translation>Allow Velquorin to read your Pictures folder to play with your own photos.</translation>
    </message>
    <message id="iphoto_album_not_found">
        <source>Album not found</source>
        <translation>Album not found</translation>
    </message>
    <message id="iphoto_album_not_found_info">
        <source>The chosen album is gone. Pick another album or all photos.</source>
        <translation>The chosen album is gone. Pick another album or all photos.</translation>
    </message>
    <message id="iphoto_no_images_found">
        <source>No pictures found</source>
        <translation>No pictures found</translation>
    </message>
    <message id="iphoto_no_images_found_info">
        <source>There are no pictures in your photo library yet.</source>
        <translation>There are no pictures in your photo library yet.</translation>
    </message>
    <message id="highscores_export_error_title">
        <source>The highscores could not be saved</source>
        <translation>The highscores could not be saved</translation>
    </message>
    <message id="highscores_html_title">
        <source>Velquorin Highscores</source>
        <translation>Velquorin Highscores</translation>
    </message>
    <message id="highscores_html_subtitle">
        <source>Current settings: board size %2, %3 rounds per game</source>
        <translation>Current settings: board size %2, %3 rounds per game</translation>
    </message>
    <message id="highscores_html_generated">
        <source>Created on %1</source>
        <translation>Created on %1</translation>
    </message>
    <message id="highscores_filter_cards">
        <source>Board</source>
        <translation>Board</translation>
    </message>
    <message id="highscores_filter_round">
        <source>Rounds</source>
        <translation>Rounds</translation>
    </message>
    <message id="highscores_filter_mode">
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message id="highscores_filter_all">
        <source>All</source>
        <translation>All</translation>
    </message>
    <message id="highscores_filter_reset">
        <source>Show all</source>
        <translation>Show all</translation>
    </message>
    <message id="highscores_mode_solo">
        <source>Solo</source>
        <translation>Solo</translation>
    </message>
    <message id="highscores_mode_versus">
        <source>Versus</source>
        <translation>Versus</translation>
    </message>
    <message id="highscores_html_player">
        <source>Player</source>
        <translation>Player</translation>
    </message>
    <message id="highscores_html_time">
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message id="highscores_html_failures">
        <source>Misses / Score</source>
        <translation>Misses / Score</translation>
    </message>
    <message id="highscores_html_cards">
        <source>Board</source>
        <translation>Board</translation>
    </message>
    <message id="highscores_html_rounds">
        <source>Rounds</source>
        <translation>Rounds</translation>
    </message>
    <message id="highscores_html_mode">
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message id="highscores_empty">
        <source>No results yet – play a game and come back!</source>
        <translation>No results yet – play a game and come back!</translation>
    </message>
    <message id="achievement_first_game_title">
        <source>First Steps</source>
        <translation>First Steps</translation>
    </message>
    <message id="achievement_first_game_description">
        <source>Start your first game.</source>
        <translation>Start your first game.</translation>
    </message>
    <message id="achievement_first_round_title">
        <source>Round One</source>
        <translation>Round One</translation>
    </message>
    <message id="achievement_first_round_description">
        <source>Clear your first board.</source>
        <translation>Clear your first board.</translation>
    </message>
    <message id="achievement_all_rounds_title">
        <source>Finisher</source>
        <translation>Finisher</translation>
    </message>
    <message id="achievement_all_rounds_description">
        <source>Complete a solo game, every round of it.</source>
        <translation>Complete a solo game, every round of it.</translation>
    </message>
    <message id="achievement_flawless_title">
        <source>Flawless</source>
        <translation>Flawless</translation>
    </message>
    <message id="achievement_flawless_description">
        <source>Complete a solo game without a single miss.</source>
        <translation>Complete a solo game without a single miss.</translation>
    </message>
    <message id="achievement_speedrunner_title">
        <source>Speedrunner</source>
        <translation>Speedrunner</translation>
    </message>
    <message id="achievement_speedrunner_description">
        <source>Complete a solo game within one minute.</source>
        <translation>Complete a solo game within one minute.</translation>
    </message>
    <message id="achievement_ten_games_title">
        <source>Warming Up</source>
        <translation>Warming Up</translation>
    </message>
    <message id="achievement_ten_games_description">
        <source>Start 10 games.</source>
        <translation>Start 10 games.</translation>
    </message>
    <message id="achievement_first_versus_title">
        <source>Face to Face</source>
        <translation>Face to Face</translation>
    </message>
    <message id="achievement_first_versus_description">
        <source>Start your first versus game.</source>
        <translation>Start your first versus game.</translation>
    </message>
    <message id="achievement_first_online_title">
        <source>Hello, World</source>
        <translation>Hello, World</translation>
    </message>
    <message id="achievement_first_online_description">
        <source>Finish your first online match.</source>
        <translation>Finish your first online match.</translation>
    </message>
    <message id="achievement_first_chat_title">
        <source>Icebreaker</source>
        <translation>Icebreaker</translation>
    </message>
    <message id="achievement_first_chat_description">
        <source>Send your first chat message.</source>
        <translation>Send your first chat message.</translation>
    </message>
    <message id="achievement_highscore_title">
        <source>On the Board</source>
        <translation>On the Board</translation>
    </message>
    <message id="achievement_highscore_description">
        <source>Get a result into the highscores.</source>
        <translation>Get a result into the highscores.</translation>
    </message>
    <message id="achievement_twenty_games_title">
        <source>Regular</source>
        <translation>Regular</translation>
    </message>
    <message id="achievement_twenty_games_description">
        <source>Start 20 games.</source>
        <translation>Start 20 games.</translation>
    </message>
    <message id="achievement_online_regular_title">
        <source>Well Connected</source>
        <translation>Well Connected</translation>
    </message>
    <message id="achievement_online_regular_description">
        <source>Finish 5 online matches.</source>
        <translation>Finish 5 online matches.</translation>
    </message>
    <message id="achievement_chatty_title">
        <source>Chatty</source>
        <translation>Chatty</translation>
    </message>
    <message id="achievement_chatty_description">
        <source>Send 10 chat messages.</source>
        <translation>Send 10 chat messages.</translation>
    </message>
    <message id="achievement_solo_veteran_title">
        <source>Solo Veteran</source>
        <translation>Solo Veteran</translation>
    </message>
    <message id="achievement_solo_veteran_description">
        <source>Complete 5 solo games.</source>
        <translation>Complete 5 solo games.</translation>
    </message>
    <message id="achievement_fifty_games_title">
        <source>On Fire</source>
        <translation>On Fire</translation>
    </message>
    <message id="achievement_fifty_games_description">
        <source>Start 50 games.</source>
        <translation>Start 50 games.</translation>
    </message>
    <message id="achievement_hundred_rounds_title">
        <source>Centurion</source>
        <translation>Centurion</translation>
    </message>
    <message id="achievement_hundred_rounds_description">
        <source>Clear 100 boards.</source>
        <translation>Clear 100 boards.</translation>
    </message>
    <message id="achievement_solo_master_title">
        <source>Solo Master</source>
        <translation>Solo Master</translation>
    </message>
    <message id="achievement_solo_master_description">
        <source>Complete 25 solo games.</source>
        <translation>Complete 25 solo games.</translation>
    </message>
    <message id="achievement_versus_regular_title">
        <source>Old Rivals</source>
        <translation>Old Rivals</translation>
    </message>
    <message id="achievement_versus_regular_description">
        <source>Complete 10 versus games.</source>
        <translation>Complete 10 versus games.</translation>
    </message>
    <message id="achievement_online_veteran_title">
        <source>Online Veteran</source>
        <translation>Online Veteran</translation>
    </message>
    <message id="achievement_online_veteran_description">
        <source>Finish 25 online matches.</source>
        <translation>Finish 25 online matches.</translation>
    </message>
    <message id="achievement_super_chatty_title">
        <source>Chatterbox</source>
        <translation>Chatterbox</translation>
    </message>
    <message id="achievement_super_chatty_description">
        <source>Send 50 chat messages.</source>
        <translation>Send 50 chat messages.</translation>
    </message>
    <message id="achievement_perfect_streak_title">
        <source>Ice Cold</source>
        <translation>Ice Cold</translation>
    </message>
    <message id="achievement_perfect_streak_description">
        <source>Complete 3 solo games in a row without a miss.</source>
        <translation>Complete 3 solo games in a row without a miss.</translation>
    </message>
    <message id="achievement_lightning_mind_title">
        <source>Lightning Mind</source>
        <translation>Lightning Mind</translation>
    </message>
    <message id="achievement_lightning_mind_description">
        <source>Complete a solo game within 30 seconds.</source>
        <translation>Complete a solo game within 30 seconds.</translation>
    </message>
    <message id="achievement_pair_collector_title">
        <source>Pair Collector</source>
        <translation>Pair Collector</translation>
    </message>
    <message id="achievement_pair_collector_description">
        <source>Collect 100 pairs on the final boards of your solo games.</source>
        <translation>Collect 100 pairs on the final boards of your solo games.</translation>
    </message>
    <message id="achievement_credit_hoarder_title">
        <source>Treasure Chest</source>
        <translation>Treasure Chest</translation>
    </message>
    <message id="achievement_credit_hoarder_description">
        <source>Complete a solo game with at least 100 credits in your wallet.</source>
        <translation>Complete a solo game with at least 100 credits in your wallet.</translation>
    </message>
    <message id="achievement_reveal_pair_curious_title">
        <source>Curious</source>
        <translation>Curious</translation>
    </message>
    <message id="achievement_reveal_pair_curious_description">
        <source>Reveal a pair 5 times.</source>
        <translation>Reveal a pair 5 times.</translation>
    </message>
    <message id="achievement_reveal_pair_expert_title">
        <source>Sneak Peek</source>
        <translation>Sneak Peek</translation>
    </message>
    <message id="achievement_reveal_pair_expert_description">
        <source>Reveal a pair 10 times.</source>
        <translation>Reveal a pair 10 times.</translation>
    </message>
    <message id="achievement_reveal_pair_master_title">
        <source>All-Seeing</source>
        <translation>All-Seeing</translation>
    </message>
    <message id="achievement_reveal_pair_master_description">
        <source>Reveal a pair 20 times.</source>
        <translation>Reveal a pair 20 times.</translation>
    </message>
    <message id="achievements_window_title">
        <source>Achievements</source>
        <translation>Achievements</translation>
    </message>
    <message id="achievement_unlocked_badge">
        <source>Unlocked</source>
        <translation>Unlocked</translation>
    </message>
    <message id="close_button">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="premium_deck_bronze">
        <source>Bronze Exclusive</source>
        <translation>Bronze Exclusive</translation>
    </message>
    <message id="premium_deck_silver">
        <source>Silver Exclusive</source>
        <translation>Silver Exclusive</translation>
    </message>
    <message id="premium_deck_gold">
        <source>Gold Exclusive</source>
        <translation>Gold Exclusive</translation>
    </message>
    <message id="premium_deck_platinum">
        <source>Platinum Exclusive</source>
        <translation>Platinum Exclusive</translation>
    </message>
    <message id="powerup_extra_turn">
        <source>Extra Turn</source>
        <translation>Extra Turn</translation>
    </message>
    <message id="powerup_reveal_pair">
        <source>Reveal a Pair</source>
        <translation>Reveal a Pair</translation>
    </message>
    <message id="store_title">
        <source>Shop</source>
        <translation>Shop</translation>
    </message>
    <message id="credits_title">
        <source>Your credits</source>
        <translation>Your credits</translation>
    </message>
    <message id="%lld">
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message id="premium_decks_title">
        <source>Premium decks</source>
        <translation>Premium decks</translation>
    </message>
    <message id="powerups_title">
        <source>Power-ups</source>
        <translation>Power-ups</translation>
    </message>
    <message id="store_item_unlocked">
        <source>Unlocked</source>
        <translation>Unlocked</translation>
    </message>
    <message id="store_item_purchased">
        <source>Yours</source>
        <translation>Yours</translation>
    </message>
    <message id="store_price_format">
        <source>%1 credits</source>
        <translation>%1 credits</translation>
    </message>
    <message id="store_inventory_format">
        <source>You own %1</source>
        <translation>You own %1</translation>
    </message>
    <message id="unlock_button">
        <source>Unlock</source>
        <translation>Unlock</translation>
    </message>
    <message id="buy_button">
        <source>Buy</source>
        <translation>Buy</translation>
    </message>
    <message id="settings_title">
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message id="achievement_unlocked_title">
        <source>Achievement unlocked!</source>
        <translation>Achievement unlocked!</translation>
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
        <translation>Time: %1</translation>
    </message>
    <message id="failed_attempts_label">
        <source>Misses: %1</source>
        <translation>Misses: %1</translation>
    </message>
    <message id="Credits">
        <source>Credits</source>
        <translation>Credits</translation>
    </message>
    <message id="extra_turns_inventory_format">
        <source>Extra turns: %1</source>
        <translation>Extra turns: %1</translation>
    </message>
    <message id="activate_extra_turn_button">
        <source>Use extra turn</source>
        <translation>Use extra turn</translation>
    </message>
    <message id="extra_turns_active_format">
        <source>Active: %1</source>
        <translation>Active: %1</translation>
    </message>
    <message id="reveal_pair_inventory_format">
        <source>Pair reveals: %1</source>
        <translation>Pair reveals: %1</translation>
    </message>
    <message id="activate_reveal_pair_button">
        <source>Reveal a pair</source>
        <translation>Reveal a pair</translation>
    </message>
    <message id="open_store_button">
        <source>Shop</source>
        <translation>Shop</translation>
    </message>
    <message id="open_achievements_button">
        <source>Achievements</source>
        <translation>Achievements</translation>
    </message>
    <message id="preferences_play_sounds">
        <source>Play sounds</source>
        <translation>Play sounds</translation>
    </message>
    <message id="preferences_sound_features">
        <source>Sound effects</source>
        <translation>Sound effects</translation>
    </message>
    <message id="preferences_volume">
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message id="preferences_launch_fullscreen">
        <source>Start in full screen</source>
        <translation>Start in full screen</translation>
    </message>
    <message id="preferences_sound_card_flip">
        <source>Card flips</source>
        <translation>Card flips</translation>
    </message>
    <message id="preferences_sound_card_reset">
        <source>Cards turning back</source>
        <translation>Cards turning back</translation>
    </message>
    <message id="preferences_sound_card_done">
        <source>Pair found</source>
        <translation>Pair found</translation>
    </message>
    <message id="preferences_sound_next_round">
        <source>Next round</source>
        <translation>Next round</translation>
    </message>
    <message id="preferences_sound_game_done">
        <source>Game finished</source>
        <translation>Game finished</translation>
    </message>
    <message id="preferences_sound_message_received">
        <source>Chat messages</source>
        <translation>Chat messages</translation>
    </message>
    <message id="preferences_sound_achievement">
        <source>Achievements</source>
        <translation>Achievements</translation>
    </message>
    <message id="preferences_sound_rematch_request">
        <source>Rematch requests</source>
        <translation>Rematch requests</translation>
    </message>
    <message id="versus_mode">
        <source>Versus mode (two players)</source>
        <translation>Versus mode (two players)</translation>
    </message>
    <message id="solo_title">
        <source>Solo</source>
        <translation>Solo</translation>
    </message>
    <message id="player_name_label">
        <source>Your name</source>
        <translation>Your name</translation>
    </message>
    <message id="versus_setup_title">
        <source>Versus</source>
        <translation>Versus</translation>
    </message>
    <message id="player_one_label">
        <source>First player</source>
        <translation>First player</translation>
    </message>
    <message id="player_two_label">
        <source>Second player</source>
        <translation>Second player</translation>
    </message>
    <message id="open_highscores_html">
        <source>Show highscores</source>
        <translation>Show highscores</translation>
    </message>
    <message id="reset_highscores">
        <source>Reset highscores</source>
        <translation>Reset highscores</translation>
    </message>
    <message id="start_new_game_hint">
        <source>Up for another round? Start a new game.</source>
        <translation>Up for another round? Start a new game.</translation>
    </message>
    <message id="start_game">
        <source>Start game</source>
        <translation>Start game</translation>
    </message>
    <message id="start_versus_game">
        <source>Start duel</source>
        <translation>Start duel</translation>
    </message>
    <message id="start_online_room_hint">
        <source>Create a room or join one to play online.</source>
        <translation>Create a room or join one to play online.</translation>
    </message>
    <message id="start_versus_intro_hint">
        <source>Enter both names to start a duel.</source>
        <translation>Enter both names to start a duel.</translation>
    </message>
    <message id="start_versus_press_button_hint">
        <source>All set – press “Start duel”.</source>
        <translation>All set – press “Start duel”.</translation>
    </message>
    <message id="start_game_intro_hint">
        <source>Enter your name to begin.</source>
        <translation>Enter your name to begin.</translation>
    </message>
    <message id="start_game_press_button_hint">
        <source>All set – press “Start game”.</source>
        <translation>All set – press “Start game”.</translation>
    </message>
    <message id="reset_highscores_confirm_title">
        <source>Reset all highscores?</source>
        <translation>Reset all highscores?</translation>
    </message>
    <message id="reset_highscores_confirm_info">
        <source>Every stored result will be deleted. This cannot be undone.</source>
        <translation>Every stored result will be deleted. This cannot be undone.</translation>
    </message>
    <message id="reset_highscores_confirm_button">
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message id="cancel_button">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="game_settings_deck_label">
        <source>Card deck</source>
        <translation>Card deck</translation>
    </message>
    <message id="game_settings_cards_label">
        <source>Board size</source>
        <translation>Board size</translation>
    </message>
    <message id="game_settings_rounds_label">
        <source>Rounds</source>
        <translation>Rounds</translation>
    </message>
    <message id="deck_custom_folder">
        <source>My own folder…</source>
        <translation>My own folder…</translation>
    </message>
    <message id="deck_70s">
        <source>70s</source>
        <translation>70s</translation>
    </message>
    <message id="deck_80s">
        <source>80s</source>
        <translation>80s</translation>
    </message>
    <message id="deck_animals">
        <source>Animals</source>
        <translation>Animals</translation>
    </message>
    <message id="deck_classic_cars">
        <source>Classic Cars</source>
        <translation>Classic Cars</translation>
    </message>
    <message id="deck_cyberpunk">
        <source>Cyberpunk</source>
        <translation>Cyberpunk</translation>
    </message>
    <message id="deck_kids">
        <source>Kids</source>
        <translation>Kids</translation>
    </message>
    <message id="iphoto_source_label">
        <source>Photo source</source>
        <translation>Photo source</translation>
    </message>
    <message id="iphoto_library_option">
        <source>All photos</source>
        <translation>All photos</translation>
    </message>
    <message id="custom_folder_path_label">
        <source>Picture folder</source>
        <translation>Picture folder</translation>
    </message>
    <message id="alert_ok">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="server_player_banned_title">
        <source>You have been banned</source>
        <translation>You have been banned</translation>
    </message>
    <message id="private_room_password_error_title">
        <source>Can't join this room</source>
        <translation>Can't join this room</translation>
    </message>
    <message id="server_awaiting_roundlayout">
        <source>Preparing the next round…</source>
        <translation>Preparing the next round…</translation>
    </message>
    <message id="server_invite_code_required">
        <source>This room is private: please enter its invite code.</source>
        <translation>This room is private: please enter its invite code.</translation>
    </message>
    <message id="draw">
        <source>It's a draw!</source>
        <translation>It's a draw!</translation>
    </message>
    <message id="winner_is">
        <source>%1 wins!</source>
        <translation>%1 wins!</translation>
    </message>
    <message id="chat_report_submitted">
        <source>Thanks – the message has been reported.</source>
        <translation>Thanks – the message has been reported.</translation>
    </message>
    <message id="chat_player_blocked_format">
        <source>You blocked %1.</source>
        <translation>You blocked %1.</translation>
    </message>
    <message id="chat_player_unblocked_format">
        <source>You unblocked %1.</source>
        <translation>You unblocked %1.</translation>
    </message>
    <message id="online_name_required_title">
        <source>Name needed</source>
        <translation>Name needed</translation>
    </message>
    <message id="online_name_required_message">
        <source>Enter a name so the others know who they are playing.</source>
        <translation>Enter a name so the others know who they are playing.</translation>
    </message>
    <message id="online_iphoto_not_supported_title">
        <source>Photos stay offline</source>
        <translation>Photos stay offline</translation>
    </message>
    <message id="online_iphoto_not_supported_info">
        <source>Your opponents can't see your photos. Pick one of the built-in decks for online play.</source>
        <translation>Your opponents can't see your photos. Pick one of the built-in decks for online play.</translation>
    </message>
    <message id="online_custom_folder_not_supported_title">
        <source>Your folder stays offline</source>
        <translation>Your folder stays offline</translation>
    </message>
    <message id="online_custom_folder_not_supported_info">
        <source>Your opponents can't see the pictures in your folder. Pick one of the built-in decks for online play.</source>
        <translation>Your opponents can't see the pictures in your folder. Pick one of the built-in decks for online play.</translation>
    </message>
    <message id="online_title">
        <source>Play online</source>
        <translation>Play online</translation>
    </message>
    <message id="online_highscores_button">
        <source>Online highscores</source>
        <translation>Online highscores</translation>
    </message>
    <message id="online_name_optional">
        <source>Online name (optional)</source>
        <translation>Online name (optional)</translation>
    </message>
    <message id="rejoin_button">
        <source>Rejoin</source>
        <translation>Rejoin</translation>
    </message>
    <message id="private_room_toggle">
        <source>Private room</source>
        <translation>Private room</translation>
    </message>
    <message id="open_rooms_button">
        <source>Browse rooms</source>
        <translation>Browse rooms</translation>
    </message>
    <message id="Passwort: %@">
        <source>Invite code: %1</source>
        <translation>Invite code: %1</translation>
    </message>
    <message id="connect_button">
        <source>Connect</source>
        <translation>Connect</translation>
    </message>
    <message id="leave_button">
        <source>Disconnect</source>
        <translation>Disconnect</translation>
    </message>
    <message id="create_room_button">
        <source>Create room</source>
        <translation>Create room</translation>
    </message>
    <message id="close_room_button">
        <source>Close room</source>
        <translation>Close room</translation>
    </message>
    <message id="leave_room_button">
        <source>Leave room</source>
        <translation>Leave room</translation>
    </message>
    <message id="connection_disconnected">
        <source>Offline</source>
        <translation>Offline</translation>
    </message>
    <message id="connection_connecting">
        <source>Connecting…</source>
        <translation>Connecting…</translation>
    </message>
    <message id="connection_connected">
        <source>Online</source>
        <translation>Online</translation>
    </message>
    <message id="connection_in_room">
        <source>In room %1</source>
        <translation>In room %1</translation>
    </message>
    <message id="connection_in_match">
        <source>Playing in room %1</source>
        <translation>Playing in room %1</translation>
    </message>
    <message id="end_game">
        <source>End game</source>
        <translation>End game</translation>
    </message>
    <message id="accept_rematch_button">
        <source>Accept rematch</source>
        <translation>Accept rematch</translation>
    </message>
    <message id="decline_rematch_button">
        <source>No thanks</source>
        <translation>No thanks</translation>
    </message>
    <message id="opponent_requested_rematch_hint">
        <source>Your opponent wants a rematch!</source>
        <translation>Your opponent wants a rematch!</translation>
    </message>
    <message id="request_rematch_button">
        <source>Rematch?</source>
        <translation>Rematch?</translation>
    </message>
    <message id="waiting_for_rematch_button">
        <source>Waiting for rematch…</source>
        <translation>Waiting for rematch…</translation>
    </message>
    <message id="rooms_window_title">
        <source>Rooms</source>
        <translation>Rooms</translation>
    </message>
    <message id="room_filter_search_placeholder">
        <source>Search rooms, hosts, decks…</source>
        <translation>Search rooms, hosts, decks…</translation>
    </message>
    <message id="room_filter_private_label">
        <source>Access</source>
        <translation>Access</translation>
    </message>
    <message id="room_filter_private_all">
        <source>All rooms</source>
        <translation>All rooms</translation>
    </message>
    <message id="room_filter_private_only">
        <source>Private only</source>
        <translation>Private only</translation>
    </message>
    <message id="room_filter_public_only">
        <source>Public only</source>
        <translation>Public only</translation>
    </message>
    <message id="room_filter_status_label">
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message id="room_filter_status_all">
        <source>Any status</source>
        <translation>Any status</translation>
    </message>
    <message id="room_filter_status_waiting">
        <source>Waiting</source>
        <translation>Waiting</translation>
    </message>
    <message id="room_filter_status_running">
        <source>Running</source>
        <translation>Running</translation>
    </message>
    <message id="room_filter_deck_label">
        <source>Deck</source>
        <translation>Deck</translation>
    </message>
    <message id="room_filter_deck_all">
        <source>All decks</source>
        <translation>All decks</translation>
    </message>
    <message id="room_filter_reset_button">
        <source>Reset filters</source>
        <translation>Reset filters</translation>
    </message>
    <message id="room_status_waiting">
        <source>Waiting for players</source>
        <translation>Waiting for players</translation>
    </message>
    <message id="room_status_running">
        <source>In play</source>
        <translation>In play</translation>
    </message>
    <message id="room_status_finished">
        <source>Finished</source>
        <translation>Finished</translation>
    </message>
    <message id="no_rooms_available_title">
        <source>No open rooms</source>
        <translation>No open rooms</translation>
    </message>
    <message id="no_rooms_available_message">
        <source>Create a room and invite a friend, or check back in a moment.</source>
        <translation>Create a room and invite a friend, or check back in a moment.</translation>
    </message>
    <message id="refresh_button">
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message id="host_label">
        <source>Host: %1</source>
        <translation>Host: %1</translation>
    </message>
    <message id="room_details_format">
        <source>%1 rounds · board %2 · %3</source>
        <translation>%1 rounds · board %2 · %3</translation>
    </message>
    <message id="room_players_status_format">
        <source>%1/%2 players · %3</source>
        <translation>%1/%2 players · %3</translation>
    </message>
    <message id="join_button">
        <source>Join</source>
        <translation>Join</translation>
    </message>
    <message id="private_room_title">
        <source>Private room</source>
        <translation>Private room</translation>
    </message>
    <message id="private_room_password_prompt_format">
        <source>Enter the invite code for room %1.</source>
        <translation>Enter the invite code for room %1.</translation>
    </message>
    <message id="private_room_password_placeholder">
        <source>Invite code</source>
        <translation>Invite code</translation>
    </message>
    <message id="70s">
        <source>70s</source>
        <translation>70s</translation>
    </message>
    <message id="80s">
        <source>80s</source>
        <translation>80s</translation>
    </message>
    <message id="Animals">
        <source>Animals</source>
        <translation>Animals</translation>
    </message>
    <message id="Classic Cars">
        <source>Classic Cars</source>
        <translation>Classic Cars</translation>
    </message>
    <message id="Cyberpunk">
        <source>Cyberpunk</source>
        <translation>Cyberpunk</translation>
    </message>
    <message id="Kids">
        <source>Kids</source>
        <translation>Kids</translation>
    </message>
    <message id="chat_manage_blocked_button">
        <source>Blocked players</source>
        <translation>Blocked players</translation>
    </message>
    <message id="chat_report_message_button">
        <source>Report message</source>
        <translation>Report message</translation>
    </message>
    <message id="chat_block_player_button">
        <source>Block player</source>
        <translation>Block player</translation>
    </message>
    <message id="chat_unblock_player_button">
        <source>Unblock</source>
        <translation>Unblock</translation>
    </message>
    <message id="chat_message_placeholder">
        <source>Say something nice…</source>
        <translation>Say something nice…</translation>
    </message>
    <message id="emoji_smile">
        <source>Smile</source>
        <translation>Smile</translation>
    </message>
    <message id="emoji_laugh">
        <source>Laugh</source>
        <translation>Laugh</translation>
    </message>
    <message id="emoji_love">
        <source>Love</source>
        <translation>Love</translation>
    </message>
    <message id="emoji_cool">
        <source>Cool</source>
        <translation>Cool</translation>
    </message>
    <message id="emoji_thinking">
        <source>Thinking</source>
        <translation>Thinking</translation>
    </message>
    <message id="emoji_sad">
        <source>Sad</source>
        <translation>Sad</translation>
    </message>
    <message id="emoji_party">
        <source>Party</source>
        <translation>Party</translation>
    </message>
    <message id="emoji_fire">
        <source>Fire</source>
        <translation>Fire</translation>
    </message>
    <message id="emoji_clap">
        <source>Applause</source>
        <translation>Applause</translation>
    </message>
    <message id="emoji_thumbs_up">
        <source>Thumbs up</source>
        <translation>Thumbs up</translation>
    </message>
    <message id="send_button">
        <source>Send</source>
        <translation>Send</translation>
    </message>
    <message id="chat_blocked_players_title">
        <source>Blocked players</source>
        <translation>Blocked players</translation>
    </message>
    <message id="chat_blocked_players_empty">
        <source>You haven't blocked anyone.</source>
        <translation>You haven't blocked anyone.</translation>
    </message>
    <message id="iphoto_access_request_title">
        <source>Play with your own photos?</source>
        <translation>Play with your own photos?</translation>
    </message>
    <message id="iphoto_access_request_info">
        <source>Velquorin would like to read the pictures in your Pictures folder to put them on the cards. Nothing leaves your computer.</source>
        <translation>Velquorin would like to read the pictures in your Pictures folder to put them on the cards. Nothing leaves your computer.</translation>
    </message>
    <message id="iphoto_access_allow">
        <source>Allow</source>
        <translation>Allow</translation>
    </message>
    <message id="iphoto_access_deny">
        <source>Don't allow</source>
        <translation>Don't allow</translation>
    </message>
</context>
</TS>
