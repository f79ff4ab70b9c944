/*
 * Checks how the online value types compare: connection states by kind and room code, chat entries
 * by an id made afresh for each new entry, and match snapshots including the order of their
 * players.
 */
#include "online/client/OnlineSupport.h"

#include <gtest/gtest.h>

TEST(OnlineConnectionState, EqualityAndRoomCode)
{
    using S = OnlineConnectionState;
    const QString code = QStringLiteral("K7QX");
    EXPECT_EQ(S::inRoom(code), S::inRoom(QStringLiteral("K7QX")));
    EXPECT_NE(S::inRoom(code), S::inRoom(QStringLiteral("k7qx")));
    EXPECT_NE(S::inRoom(code), S::inMatch(code));
    EXPECT_EQ(S::inRoom(code).roomCode(), code);
    EXPECT_EQ(S::inMatch(code).roomCode(), code);
    const S plain[] = {S::disconnected(), S::connecting(), S::connected()};
    for (const S& a : plain) {
        EXPECT_EQ(a.roomCode(), std::nullopt);
        for (const S& b : plain)
            EXPECT_EQ(a == b, a.kind() == b.kind());
        // A null code must not make an in-room state equal to a plain one; the kind keeps them
        // apart.
        EXPECT_NE(a, S::inRoom(QString()));
    }
    EXPECT_EQ(S(), S::disconnected());
}

TEST(OnlineValueTypes, ChatEntriesGetFreshIdsAndSnapshotsKeepPlayerOrder)
{
    const QDateTime when = QDateTime::currentDateTimeUtc();
    const OnlineChatEntry a{.senderName = QStringLiteral("Ada"), .message = QStringLiteral("hi"), .timestamp = when};
    const OnlineChatEntry b{.senderName = QStringLiteral("Ada"), .message = QStringLiteral("hi"), .timestamp = when};
    // Neither initialiser sets an id, so each entry gets its own default and two lines with
    // identical text stay distinct. The copy below keeps its source's id and therefore compares
    // equal.
    EXPECT_NE(a.id, b.id);
    EXPECT_NE(a, b);
    EXPECT_FALSE(a.isSystem);
    OnlineChatEntry copy = a;
    EXPECT_EQ(copy, a);

    OnlineMatchSnapshot one{QStringLiteral("R"), {{QStringLiteral("Ada"), 1}, {QStringLiteral("Bo"), 2}}, 0, 1, 3,
        QStringLiteral("80s"), 2, QStringLiteral("turn"), false};
    OnlineMatchSnapshot swapped = one;
    std::swap(swapped.players[0], swapped.players[1]);
    EXPECT_NE(one, swapped);
    EXPECT_EQ(one, OnlineMatchSnapshot(one));
}
