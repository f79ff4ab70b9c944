// Generator of the shipped artwork: card decks from an emoji set, the logo picture, and a contact sheet.
//   velquorin-artwork decks <twemoji icons.json> <decks.json> <resources/Cards>
//   velquorin-artwork svg <in.svg> <size> <out.png>
//   velquorin-artwork sheet <resources/Cards> <out folder>
#include "Decks.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTextStream>

namespace {

// The stream is built on first use and shared by every error message here; Qt::endl flushes it, so
// text is out before the process exits.
QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

// Folder names for the contact sheets, in sheet order. makeDecks takes its names from the JSON
// instead, so a new deck needs an entry here too before it shows up on a sheet.
const QStringList kDecks = {"70s", "80s", "Animals", "Classic Cars", "Cyberpunk", "Kids",
                            "Bronze Exclusive", "Silver Exclusive", "Gold Exclusive", "Platinum Exclusive"};

// Returns 0 on success and 1 at the first failure; decks finished before that stay on disk.
int makeDecks(const QString& iconsPath, const QString& decksPath, const QString& cardsDir)
{
    EmojiSet emoji;
    QString error;
    if (!emoji.load(iconsPath, &error)) {
        err() << error << Qt::endl;
        return 1;
    }
    QFile file(decksPath);
    if (!file.open(QIODevice::ReadOnly)) {
        err() << "cannot read " << decksPath << Qt::endl;
        return 1;
    }
    const QJsonArray decks = QJsonDocument::fromJson(file.readAll()).object().value("decks").toArray();
    const QByteArray crown = emoji.svg("crown");
    for (const QJsonValue& value : decks) {
        const QJsonObject deck = value.toObject();
        CardStyle style;
        style.style = deck.value("style").toString();
        style.metal = deck.value("metal").toString();
        for (const QJsonValue& c : deck.value("palette").toArray())
            style.palette.append(QColor(c.toString()));
        const QString name = deck.value("name").toString();
        QDir dir(cardsDir + '/' + name);
        if (!dir.mkpath("."))
            return 1;
        // Clears old pictures first, so a card renamed or dropped in the JSON leaves no file
        // behind.
        for (const QString& stale : dir.entryList({"*.png"}, QDir::Files))
            dir.remove(stale);
        const QJsonObject cards = deck.value("cards").toObject();
        QList<QByteArray> svgs;
        // QJsonObject iterates in key order, so this loop and the drawing loop below visit the
        // cards identically, and position i means the same card in svgs and colours.
        for (auto it = cards.begin(); it != cards.end(); ++it) {
            svgs.append(emoji.svg(it.value().toString()));
            if (svgs.last().isEmpty()) {
                err() << name << ": no emoji " << it.value().toString() << Qt::endl;
                return 1;
            }
        }
        // Needs the whole deck's pictures at once, because colour use is balanced across them.
        const QList<int> colours = contrastingColours(style.palette, svgs);
        int index = 0;
        for (auto it = cards.begin(); it != cards.end(); ++it, ++index) {
            style.colour = colours.at(index);
            const QImage card = renderCard(style, svgs.at(index), crown, index);
            // PNG is lossless, so quality 0 costs no detail; it asks for the strongest
            // compression.
            if (!card.save(dir.filePath(it.key() + ".png"), "PNG", 0)) {
                err() << "cannot write " << dir.filePath(it.key() + ".png") << Qt::endl;
                return 1;
            }
        }
        QTextStream(stdout) << name << ": " << index << " cards" << Qt::endl;
    }
    return 0;
}

int renderSvgFile(const QString& in, int size, const QString& out)
{
    QFile file(in);
    // toInt() gives 0 for text that is not a number, so a size of "abc" ends here as well.
    if (!file.open(QIODevice::ReadOnly) || size <= 0) {
        err() << "cannot read " << in << Qt::endl;
        return 1;
    }
    return renderSvg(file.readAll(), size).save(out, "PNG", 0) ? 0 : 1;
}

int makeSheet(const QString& cardsDir, const QString& outDir)
{
    QDir().mkpath(outDir);
    // Works on a copy of the name because replace() edits in place: "Classic Cars" is saved as
    // Classic_Cars.png.
    for (const QString& deck : kDecks)
        contactSheet(cardsDir, {deck}, 110).save(outDir + '/' + QString(deck).replace(' ', '_') + ".png");
    const QString all = outDir + "/all-decks.png";
    if (!contactSheet(cardsDir, kDecks, 110).save(all))
        return 1;
    QTextStream(stdout) << all << Qt::endl;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Must precede the QGuiApplication constructor, which picks the platform plugin; offscreen
    // lets the tool run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The count includes the program name, so 5 means a mode plus three arguments.
    if (args.size() == 5 && args[1] == "decks")
        return makeDecks(args[2], args[3], args[4]);
    if (args.size() == 5 && args[1] == "svg")
        return renderSvgFile(args[2], args[3].toInt(), args[4]);
    if (args.size() == 4 && args[1] == "sheet")
        return makeSheet(args[2], args[3]);
    err() << "usage: velquorin-artwork decks <icons.json> <decks.json> <Cards dir>\n"
             "       velquorin-artwork svg <in.svg> <size> <out.png>\n"
             "       velquorin-artwork sheet <Cards dir> <out dir>" << Qt::endl;
    // Separates wrong usage from the 1 returned when a job fails.
    return 2;
}
