#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

// A received frame as a console line may show it: the values of "inviteCode" and "rejoinToken"
// and every occurrence of the given secrets are hidden. A frame that is not JSON is described,
// never quoted, since its secrets cannot be found.
namespace FrameLogText {

inline constexpr const char* hidden = "<hidden>";

QString redacted(QByteArrayView utf8, const QStringList& secrets);

} // namespace FrameLogText
