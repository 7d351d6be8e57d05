#include "datafile/DataFileText.h"

#include "codec/SettingsCodec.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QStringList>

namespace {

// A record of 32 F digits is an empty channel.
const QString kEmpty32(32, QLatin1Char('F'));

// The settings blocks of the default panel.
const std::array<QString, 6> kDefaultBlocks = {QStringLiteral("0002FFFFFFFFFFFF"), QStringLiteral("06FFFFFFFFFFFFFF"),
                                               QStringLiteral("FFFFFFFFFFFFFFFF"), QStringLiteral("FFFFFF012525FFFF"),
                                               QStringLiteral("FF0420FFFFFFFFFF"), QStringLiteral("FF4523F1300505FF")};

// Every record is empty and the settings blocks are at their defaults; only the ident depends on
// model.
MemoryImage defaultImage(int model = 0) {
    MemoryImage m;
    m.ident = IdentBlockText(model);
    m.blocks = kDefaultBlocks;
    m.records.fill(kEmpty32);
    return m;
}

// A few channels and settings other than the defaults.
MemoryImage sampleImage(int model) {
    MemoryImage m = defaultImage(model);
    m.records[0] = QStringLiteral("0025614400256144700654C729FFFFFF");
    m.records[1] = QStringLiteral("00256013FFFFFFFFFFFFFFFF76FFFFFF");
    m.records[127] = QStringLiteral("5062254650627546238041253FFFFFFF");
    m.blocks[3] = QStringLiteral("6400020450FFFFFF");
    m.blocks[5] = QStringLiteral("00F7FFFF705001FF");
    return m;
}

QByteArray bytesOf(const MemoryImage &m) { return FormatDataFile(m).toLatin1(); }

// Every line ends in CRLF, so splitting leaves one empty piece after the last line end; it is
// checked and dropped, leaving kDataFileLines lines.
QStringList linesOf(const MemoryImage &m) {
    QStringList l = FormatDataFile(m).split(QStringLiteral("\r\n"));
    EXPECT_EQ(l.size(), kDataFileLines + 1);
    EXPECT_TRUE(l.last().isEmpty());
    l.removeLast();
    return l;
}

// lineNo counts from 1 as the file's lines do, and the result keeps a CRLF after every line, the
// last included.
QByteArray withLine(const MemoryImage &m, int lineNo, const QString &text) {
    QStringList l = linesOf(m);
    l[lineNo - 1] = text;
    return (l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

} // namespace

TEST(DataFileText, FormatWritesTheLinesInOrderWithCrLf) {
    const QByteArray bytes = bytesOf(sampleImage(2));
    // 4,208 hex digits and 270 line-end bytes.
    EXPECT_EQ(bytes.size(), 4208 + 270);
    // 16 + 6 × 16 + 128 × 32 = 4,208 digits over 135 lines, each ending in CR LF.
    EXPECT_EQ(bytes.count("\r\n"), 135);
    EXPECT_TRUE(bytes.endsWith("5062254650627546238041253FFFFFFF\r\n"));
    EXPECT_TRUE(bytes.startsWith("000034353856524A\r\n0002FFFFFFFFFFFF\r\n06FFFFFFFFFFFFFF\r\n"
                                 "FFFFFFFFFFFFFFFF\r\n6400020450FFFFFF\r\nFF0420FFFFFFFFFF\r\n00F7FFFF705001FF\r\n"
                                 "0025614400256144700654C729FFFFFF\r\n00256013FFFFFFFFFFFFFFFF76FFFFFF\r\n"));
    const QStringList l = linesOf(defaultImage());
    for (int n = 8; n <= 135; ++n) EXPECT_EQ(l[n - 1], kEmpty32) << n;
}

TEST(DataFileText, ParseRestoresWhatFormatWrote) {
    for (int model = 0; model < 3; ++model) {
        // Each model's ident must give back its own index and the whole image unchanged.
        const DataFileParse p = ParseDataFile(bytesOf(sampleImage(model)));
        ASSERT_TRUE(p.ok()) << model;
        EXPECT_EQ(p.modelIndex, model);
        EXPECT_EQ(p.image, sampleImage(model));
    }
}

TEST(DataFileText, AnyLineEndOpensTheSame) {
    const MemoryImage m = sampleImage(1);
    const QString crlf = FormatDataFile(m);
    // LF only, CR only, and mixed, where line i ends in CRLF, LF or CR as i % 3 is 0, 1 or 2.
    QString lf = crlf, cr = crlf, mixed;
    lf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    cr.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    const QStringList l = linesOf(m);
    const char *ends[] = {"\r\n", "\n", "\r"};
    for (int i = 0; i < l.size(); ++i) mixed += l[i] + QLatin1String(ends[i % 3]);
    // chop(1) removes the last LF, so the final line has no end.
    QString noFinalEnd = lf;
    noFinalEnd.chop(1);
    const QString trailing = crlf + QStringLiteral("anything after line 135\r\n\r\n");
    // Blanks an editor left at the ends of the lines are no part of the hex.
    QString blanks;
    // Each line gets a space and a tab before its CRLF.
    for (const QString &line : l) blanks += line + QStringLiteral(" \t\r\n");
    for (const QString &text : {lf, cr, mixed, noFinalEnd, trailing, blanks}) {
        const DataFileParse p = ParseDataFile(text.toLatin1());
        ASSERT_TRUE(p.ok()) << int(p.error) << " line " << p.line;
        EXPECT_EQ(p.image, m);
        EXPECT_EQ(p.modelIndex, 1);
    }
}

TEST(DataFileText, ChannelLineBeginningWithFFIsAnEmptyRow) {
    const MemoryImage m = defaultImage();
    for (const QString &line : {QStringLiteral("FF"), QStringLiteral("FFnot hex at all"), QStringLiteral("ff256144")}) {
        const DataFileParse p = ParseDataFile(withLine(m, 10, line));
        ASSERT_TRUE(p.ok()) << line.toStdString();
        EXPECT_EQ(p.image.records[2], kEmpty32);
    }
    // A whole record after the FF is kept as it is, so that saving writes it back unchanged.
    const DataFileParse p = ParseDataFile(withLine(m, 10, QStringLiteral("ff25614400256144700654C729FFFFFF")));
    ASSERT_TRUE(p.ok());
    // The leading ff is stored upper-cased, followed by the other 30 digits as written.
    EXPECT_EQ(p.image.records[2], QStringLiteral("FF25614400256144700654C729FFFFFF"));
}

TEST(DataFileText, OddContentsOpenAndAreKept) {
    // Whatever a radio may hold opens: only a line that is no block or record is refused.
    const MemoryImage m = defaultImage();
    const struct {
        int line;
        const char *text;
    } cases[] = {
        {2, "000AFFFFFFFFFFFF"},  {3, "0AFFFFFFFFFFFFFF"},  {6, "FF0B20FFFFFFFFFF"},
        {7, "FF4523F130050AFF"},  {7, "FF563412300505FF"},  {2, "FFFFFFFFFFFFFFFF"},
        {9, "0025614A00256144700654C729FFFFFF"},  {9, "00256144002561447006A4C729FFFFFF"},
        {9, "00256144002561449989FFFF29FFFFFF"},
    };
    for (const auto &c : cases) {
        const DataFileParse p = ParseDataFile(withLine(m, c.line, QLatin1String(c.text)));
        ASSERT_TRUE(p.ok()) << c.text << " line " << p.line << " " << p.detail.toStdString();
        EXPECT_EQ(c.line <= 7 ? p.image.blocks[c.line - 2] : p.image.records[c.line - 8], QLatin1String(c.text));
    }
}

TEST(DataFileText, LowerCaseHexIsTakenAsUpperCase) {
    const MemoryImage m = sampleImage(0);
    // The whole text lower-cased, ident included, must parse to the same upper-case image.
    QString text = FormatDataFile(m).toLower();
    const DataFileParse p = ParseDataFile(text.toLatin1());
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p.image, m);
}

TEST(DataFileText, OnlyTheFirstModelCharacterOfLine1IsExamined) {
    const MemoryImage m = defaultImage();
    struct Case {
        QString line1;
        int model;
        QString ident;
    } cases[] = {
        {QStringLiteral("000034"), 2, IdentBlockText(2)},                            // six characters suffice
        {QStringLiteral("ABCD32zz-not hex"), 1, IdentBlockText(1)},                  // the rest is not examined
        {QStringLiteral("1234313131313131"), 0, QStringLiteral("1234313131313131")}, // kept as read
        {QStringLiteral("0000346162636465"), 2, QStringLiteral("0000346162636465")},
    };
    for (const Case &c : cases) {
        const DataFileParse p = ParseDataFile(withLine(m, 1, c.line1));
        ASSERT_TRUE(p.ok()) << c.line1.toStdString();
        EXPECT_EQ(p.modelIndex, c.model);
        EXPECT_EQ(p.image.ident, c.ident);
    }
}

TEST(DataFileText, RefusalsNameTheFirstBadLine) {
    const MemoryImage m = defaultImage();
    const QByteArray good = bytesOf(m);
    QByteArray binary;
    for (int i = 0; i < 5000; ++i) binary.append(char((i * 37 + 11) & 0xFF));
    struct Case {
        const char *name;
        QByteArray bytes;
        DataFileError error;
        int line;
    } cases[] = {
        {"empty file", QByteArray(), DataFileError::Empty, 0},
        {"huge file", good + QByteArray(kDataFileMaxBytes, 'F'), DataFileError::TooLarge, 0},
        {"model code 3", withLine(m, 1, QStringLiteral("000033353856524A")), DataFileError::UnknownModel, 1},
        {"model code 0", withLine(m, 1, QStringLiteral("000030353856524A")), DataFileError::UnknownModel, 1},
        {"line 1 too short", withLine(m, 1, QStringLiteral("00003")), DataFileError::BadIdent, 1},
        {"line 1 not hex", withLine(m, 1, QStringLiteral("0000G1353856524A")), DataFileError::BadIdent, 1},
        {"binary file", binary, DataFileError::BadIdent, 1},
        {"only line 1", QByteArray("000031353856524A\r\n"), DataFileError::MissingLine, 2},
        {"134 lines", good.left(good.size() - 34), DataFileError::MissingLine, 135},
        {"settings line short", withLine(m, 4, QStringLiteral("FFFFFFFFFFFFFF")), DataFileError::BadSettings, 4},
        {"settings line long", withLine(m, 7, QStringLiteral("FF4523F1300505FFFF")), DataFileError::BadSettings, 7},
        {"settings not hex", withLine(m, 3, QStringLiteral("06FFFFFFFFFFFFFX")), DataFileError::BadSettings, 3},
        {"channel line short", withLine(m, 8, QStringLiteral("0025614400256144700654C729FFFF")),
         DataFileError::BadChannel, 8},
        {"channel line empty", withLine(m, 135, QString()), DataFileError::BadChannel, 135},
        {"channel not hex", withLine(m, 50, QStringLiteral("0025614400256144700654C729FFFFFZ")),
         DataFileError::BadChannel, 50},
    };
    for (const Case &c : cases) {
        const DataFileParse p = ParseDataFile(c.bytes);
        EXPECT_EQ(p.error, c.error) << c.name;
        EXPECT_EQ(p.line, c.line) << c.name;
        EXPECT_FALSE(p.ok()) << c.name;
        // Error texts are checked for every kind except UnknownModel: both variants of
        // DataFileErrorText must be non-empty, and when a line after the first is named the text
        // must contain its number.
        if (c.error != DataFileError::UnknownModel) {
            const QString text = DataFileErrorText(p, false);
            EXPECT_FALSE(text.isEmpty()) << c.name;
            if (c.line > 1) {
                EXPECT_TRUE(text.contains(QString::number(c.line))) << c.name;
            }
            EXPECT_FALSE(DataFileErrorText(p, true).isEmpty()) << c.name;
        }
    }
}

// .KT128 is appended unless the last path component already ends with it in any case; the same
// text in a folder name, after / or \, does not count, and a trailing dot is kept, giving ..KT128.
TEST(DataFileText, ExtensionRule) {
    const struct {
        const char *typed;
        const char *saved;
    } cases[] = {
        {"/d/radio", "/d/radio.KT128"},
        {"/d/radio.KT128", "/d/radio.KT128"},
        {"/d/radio.kt128", "/d/radio.kt128"},
        {"/d/radio.Kt128", "/d/radio.Kt128"},
        {"/d/radio.txt", "/d/radio.txt.KT128"},
        {"/d/radio.KT128.bak", "/d/radio.KT128.bak.KT128"},
        {"/d/v1.KT128/radio", "/d/v1.KT128/radio.KT128"},
        {"C:\\d\\v1.KT128\\radio", "C:\\d\\v1.KT128\\radio.KT128"},
        {"/d/radio.", "/d/radio..KT128"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ApplyDataFileExtension(QString::fromLatin1(c.typed)), QString::fromLatin1(c.saved)) << c.typed;
}

// Arbitrary bytes and damaged copies of a good file: the parser never crashes, and whatever it
// accepts is well-formed and reads back the same after being written again.
TEST(DataFileText, ArbitraryContentNeverCrashesTheParser) {
    // A fixed seed makes every run test the same 1500 inputs.
    QRandomGenerator rng(20240611);
    const QByteArray good = bytesOf(sampleImage(0));
    // The length 33 is given because the literal holds a NUL byte that would otherwise end it;
    // \r\n appears twice, so line-end bytes are drawn more often.
    const QByteArray alphabet("0123456789ABCDEFabcdef\r\n\r\nFF \t\x00\xff", 33);
    int accepted = 0;
    for (int round = 0; round < 1500; ++round) {
        QByteArray bytes;
        // round % 3 picks the kind of input: random bytes, random characters from the alphabet, or
        // a good file with one to four edits.
        switch (round % 3) {
        case 0: { // random bytes, random length
            const int len = int(rng.bounded(6000));
            bytes.resize(len);
            for (int i = 0; i < len; ++i) bytes[i] = char(rng.bounded(256));
            break;
        }
        case 1: { // random text from the hex alphabet and line ends
            const int len = int(rng.bounded(6000));
            for (int i = 0; i < len; ++i) bytes.append(alphabet.at(int(rng.bounded(alphabet.size()))));
            break;
        }
        default: { // a good file with a few characters changed, dropped or inserted
            bytes = good;
            const int edits = 1 + int(rng.bounded(4));
            for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
                const int at = int(rng.bounded(bytes.size()));
                const char c = alphabet.at(int(rng.bounded(alphabet.size())));
                switch (rng.bounded(3)) {
                case 0: bytes[at] = c; break;
                case 1: bytes.remove(at, 1); break;
                default: bytes.insert(at, c); break;
                }
            }
        }
        }
        const DataFileParse p = ParseDataFile(bytes);
        if (!p.ok()) {
            // A refusal of any kind must still give a message.
            EXPECT_FALSE(DataFileErrorText(p, false).isEmpty());
            continue;
        }
        ++accepted;
        // An accepted file must have a known model and exact field widths of 16, 16 and 32 digits,
        // and formatting and parsing it again must give the same image and model.
        ASSERT_GE(p.modelIndex, 0);
        ASSERT_EQ(p.image.ident.size(), 16);
        for (const QString &b : p.image.blocks) ASSERT_EQ(b.size(), 16);
        for (const QString &r : p.image.records) ASSERT_EQ(r.size(), 32);
        const DataFileParse again = ParseDataFile(bytesOf(p.image));
        ASSERT_TRUE(again.ok());
        EXPECT_EQ(again.image, p.image);
        EXPECT_EQ(again.modelIndex, p.modelIndex);
    }
    // Some damaged copies must still be accepted, or the property check above proved nothing.
    EXPECT_GT(accepted, 0);
}
