/*
 * Tests for the channel card: a plan plus the texts from the shipped language files become a
 * CardDocument, and its settings, rows, columns and header are checked directly. writeCard then
 * renders that document to a PDF in a temporary folder and reads its text back. The tests search
 * that text for each row, as lineOf spells it, and for each setting, and they check the page
 * count, paper shape and ink on the rendered pages. The last test checks which of the environment,
 * the paper file and the locale PaperSizeFrom takes the paper from.
 */
#include "print/ChannelCard.h"
#include "lang/IniFile.h"
#include "lang/LanguageKeys.h"
#include "print/CardPainter.h"
#include "support/ChannelRows.h"
#include "support/PdfPages.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

CardTexts shippedTexts(bool chinese) {
    // Reads the language file from the source tree, so the expected words below follow the shipped
    // texts; the same flag picks the file and is passed on to CardTextsFromLanguage.
    const IniFile file(QStringLiteral(XKT_SOURCE_DIR "/lang/") +
                       QLatin1String(chinese ? kChineseLanguageFile : kEnglishLanguageFile));
    return CardTextsFromLanguage(ReadLanguageTexts(file), chinese);
}

// Three channels and every setting away from its default.
ImageContents smallPlan() {
    // Only rows 0, 4 and 127 are filled, so the card should list channels 1, 5 and 128; row 127
    // leaves its two transmit cells empty.
    ImageContents c;
    c.modelIndex = 0;
    c.rows[0] = row("446.12500", "CTS:067.0", "446.12500", "DTS-:754", "High", "Narrow", "Yes", "No", "Yes");
    c.rows[4] = row("462.56250", "DTS+:023", "467.56250", "CTS:254.1", "Low", "Wide", "Yes", "Yes", "No");
    c.rows[127] = row("430.02500", "No", "", "", "High", "Wide", "No", "No", "No");
    SettingsPanel &p = c.panel;
    p.index[2] = 2;
    p.index[3] = 4;
    p.index[4] = 7;
    p.index[5] = 1;
    p.checked[1] = false;
    p.checked[2] = true;
    p.index[6] = 2;
    // The list is replaced with three entries, so index 2 below selects its last entry.
    p.items[7] = QStringList{QStringLiteral("0 -- Off"), QStringLiteral("1"), QStringLiteral("5")};
    p.index[7] = 2;
    p.index[8] = 3;
    p.index[9] = 0;
    p.index[10] = 2;
    p.checked[3] = true;
    p.index[11] = 6;
    p.index[12] = 0;
    p.checked[4] = true;
    p.edit[1] = QStringLiteral("1234A");
    p.edit[2] = QStringLiteral("80");
    p.edit[3] = QStringLiteral("60");
    p.edit[4] = QStringLiteral("400");
    return c;
}

// All 128 channels in use, each with frequencies of its own.
ImageContents fullPlan(int model = 0) {
    // The model indexes low, so only 0, 1 and 2 are valid. For model 0, channel 1 gets RX
    // 400.26250 and TX 405.26250 (odd channels add 5). Channel 7 has no TX and no TX signalling,
    // as does every seventh channel. Channel 128 gets 433.60000 for both.
    static const int low[] = {400, 350, 136};
    ImageContents c;
    c.modelIndex = model;
    for (int n = 1; n <= kChannelCount; ++n) {
        const double rx = low[model] + n * 0.2625;
        const QString tx = n % 7 == 0 ? QString() : QString::number(rx + (n % 2 ? 5 : 0), 'f', 5);
        c.rows[n - 1] = ChannelRow{QString::number(rx, 'f', 5),
                                   n % 3 ? QStringLiteral("CTS:088.5") : QStringLiteral("DTS+:023"),
                                   tx,
                                   tx.isEmpty() ? QString() : QStringLiteral("DTS-:754"),
                                   n % 4 ? QStringLiteral("High") : QStringLiteral("Low"),
                                   n % 5 ? QStringLiteral("Wide") : QStringLiteral("Narrow"),
                                   QStringLiteral("Yes"),
                                   QStringLiteral("No"),
                                   QStringLiteral("No")};
    }
    return c;
}

// A fixed moment, so the printed timestamp can be compared exactly.
const QDateTime kWhen(QDate(2026, 12, 17), QTime(9, 30));

// Channel number, then only the non-empty cells, single-spaced, to match the simplified PDF text.
// For example, row 127 of smallPlan gives "128 430.02500 No High Wide No No No".
QString lineOf(const ChannelRow &r, int n) {
    QStringList cells{QString::number(n)};
    for (const QString &cell : r)
        if (!cell.isEmpty()) cells << cell;
    return cells.join(QLatin1Char(' '));
}

// The card written to a file, and that file's text with its blanks and line ends made single.
struct WrittenCard {
    // The temporary folder and the PDF in it are removed when this struct is destroyed, so the
    // test keeps it alive while reading the file.
    QTemporaryDir dir;
    QString path;
    int pages = 0;
    QString text;
};

std::unique_ptr<WrittenCard> writeCard(const ImageContents &c, bool chinese, QPageSize::PageSizeId paper) {
    // Built on the heap and handed back by pointer, so the folder stays in one place and is not
    // copied.
    auto w = std::make_unique<WrittenCard>();
    w->path = w->dir.filePath(QStringLiteral("card.pdf"));
    const CardDocument card =
        BuildChannelCard(c, shippedTexts(chinese), QStringLiteral("/some/where/plan.KT128"), kWhen);
    // EXPECT rather than ASSERT, because an ASSERT cannot be used in a function that returns a
    // value; the page count comes back through the out-pointer.
    EXPECT_TRUE(pdf::save(w->path, ChannelCardPdf(card, CardPageLayout(QPageSize(paper)), &w->pages)));
    // simplified() turns every run of blanks and line ends into one space, so searches do not
    // depend on layout spacing.
    w->text = pdf::text(w->path).simplified();
    return w;
}

using Pairs = std::vector<std::pair<QString, QString>>;

// Flattens the groups in their order; callers search with std::find, so the order itself is not
// checked.
Pairs settingsPairs(const CardDocument &card) {
    Pairs all;
    for (const CardSettingsGroup &g : card.settings)
        for (const auto &line : g.lines)
            all.push_back(line);
    return all;
}

// The settings of smallPlan() as the English interface names them.
const Pairs kEnglishSettings = {
    {"Monitor Key", "Monitor Lock"},
    {"Time-out Timer (s)", "120"},
    {"Squelch Level", "7"},
    {"Bandwidth", "All Narrow"},
    {"Beep", "Off"},
    {"Battery Save", "On"},
    {"Scan Mode", "Time Operate"},
    {"Priority Ch.", "5"},
    {"Reply Channel", "Priority Channal"},
    {"Cycle Time", "Off"},
    {"Dwell Time", "1.0 s"},
    {"VOX", "On"},
    {"Gain", "7"},
    {"Delay", "0.5 s"},
    {"DTMF", "On"},
    {"Code", "1234A"},
    {"Duration", "80 ms"},
    {"Pause", "60 ms"},
    {"Lead-in Time", "400 ms"},
};

// Only some of the settings are checked in Chinese; the labels and values are the shipped texts as
// given, spaces included.
const Pairs kChineseSettings = {
    {"监听键(Moni)", "触发监听"}, {"宽/窄带设定", "全部窄带"}, {"提示音", "关"},         {"省电", "开"},
    {"扫描功能", "时间控制"},     {"优先信息", "5"},           {"回复信道", "优先信道"}, {"回扫周期时间", "关"},
    {"扫描停留时间", "1.0 秒"},   {"声控发射", "开"},          {"延时", "0.5 秒"},       {"代 码", "1234A"},
};

TEST(ChannelCardWords, SettingsInTheInterfacesWordsAndOnlyTheUsedChannels) {
    for (bool chinese : {false, true}) {
        SCOPED_TRACE(chinese ? "Chinese" : "English");
        const CardDocument card =
            BuildChannelCard(smallPlan(), shippedTexts(chinese), QStringLiteral("/some/where/plan.KT128"), kWhen);
        const Pairs shown = settingsPairs(card);
        for (const auto &[label, value] : chinese ? kChineseSettings : kEnglishSettings)
            EXPECT_NE(std::find(shown.begin(), shown.end(), std::make_pair(label, value)), shown.end())
                << label.toStdString() << ": " << value.toStdString();
        // The card lists only the channels in use, in channel order.
        ASSERT_EQ(card.rows.size(), 3u);
        EXPECT_EQ(card.rows[0].first(), "1");
        EXPECT_EQ(card.rows[1].first(), "5");
        EXPECT_EQ(card.rows[2].first(), "128");
        // After the channel number come the nine cells, unchanged.
        EXPECT_EQ(card.rows[1].mid(1).join(','), "462.56250,DTS+:023,467.56250,CTS:254.1,Low,Wide,Yes,Yes,No");
        // Ten columns: the channel number plus the nine row cells.
        EXPECT_EQ(card.columns.size(), 10);
        EXPECT_EQ(card.columns[1], chinese ? QString::fromUtf8("接收频率") : QStringLiteral("RX Freq"));
        const Pairs header = card.header;
        EXPECT_NE(std::find_if(header.begin(), header.end(),
                               [](const auto &p) { return p.second == QLatin1String("plan.KT128"); }),
                  header.end())
            << "the file is named without its folder";
        EXPECT_NE(std::find_if(header.begin(), header.end(),
                               [](const auto &p) { return p.second == QLatin1String("KT610U (400-470 MHz)"); }),
                  header.end());
    }
}

TEST(ChannelCardWords, ListsWithoutASelectionAndAnUnsavedPlanSaySo) {
    ImageContents c = smallPlan();
    // No selection and an empty code both print as a dash. An empty path prints the unsaved-plan
    // text instead of a file name.
    c.panel.index[5] = -1;
    c.panel.edit[1].clear();
    const CardDocument card = BuildChannelCard(c, shippedTexts(false), QString(), kWhen);
    const Pairs shown = settingsPairs(card);
    EXPECT_NE(std::find(shown.begin(), shown.end(), std::make_pair(QStringLiteral("Bandwidth"), QStringLiteral("—"))),
              shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), std::make_pair(QStringLiteral("Code"), QStringLiteral("—"))),
              shown.end());
    EXPECT_NE(std::find(card.header.begin(), card.header.end(),
                        std::make_pair(QStringLiteral("File"), QStringLiteral("(not saved as a file)"))),
              card.header.end());
}

TEST(ChannelCardPdf, EveryChannelAndSettingIsOnTheCardInEitherLanguage) {
    for (bool chinese : {false, true}) {
        SCOPED_TRACE(chinese ? "Chinese" : "English");
        const ImageContents plan = smallPlan();
        const auto card = writeCard(plan, chinese, QPageSize::A4);
        // The layout's own page count and the count read back from the file must agree.
        EXPECT_EQ(card->pages, 1);
        EXPECT_EQ(pdf::pages(card->path), 1);
        for (int n : {1, 5, 128})
            EXPECT_TRUE(card->text.contains(lineOf(plan.rows[n - 1], n))) << n << "\n" << card->text.toStdString();
        for (const auto &[label, value] : chinese ? kChineseSettings : kEnglishSettings)
            EXPECT_TRUE(card->text.contains(label + QStringLiteral(": ") + value))
                << label.toStdString() << ": " << value.toStdString() << "\n"
                << card->text.toStdString();
        EXPECT_TRUE(card->text.contains(QStringLiteral("KT610U (400-470 MHz)")));
        EXPECT_TRUE(card->text.contains(QStringLiteral("plan.KT128")));
        EXPECT_TRUE(card->text.contains(QStringLiteral("2026-12-17 09:30")));
        const QStringList chineseWords{QString::fromUtf8("信道卡"), QString::fromUtf8("接收频率"),
                                       QString::fromUtf8("发射信令"), QString::fromUtf8("第 1 页，共 1 页")};
        for (const QString &word : chineseWords)
            EXPECT_EQ(card->text.contains(word), chinese) << word.toStdString();
        EXPECT_EQ(card->text.contains(QStringLiteral("Page 1 of 1")), !chinese);
    }
}

struct FullCase {
    bool chinese;
    QPageSize::PageSizeId paper;
    const char *name;
};

// Each FullCase supplies one language and paper pair.
class FullCard : public ::testing::TestWithParam<FullCase> {};

// 128 channels fit two pages on either paper in either language, every frequency readable, the
// groups of eight whole on each page, and both pages drawn.
TEST_P(FullCard, OneHundredTwentyEightChannelsOnTwoPages) {
    const ImageContents plan = fullPlan();
    const auto card = writeCard(plan, GetParam().chinese, GetParam().paper);
    ASSERT_EQ(card->pages, 2);
    ASSERT_EQ(pdf::pages(card->path), 2);
    for (int n = 1; n <= kChannelCount; ++n) {
        const ChannelRow &r = plan.rows[n - 1];
        // ASSERT stops at the first missing channel, so a broken layout does not print the whole
        // text 128 times.
        ASSERT_TRUE(card->text.contains(lineOf(r, n))) << "channel " << n << "\n" << card->text.toStdString();
    }
    // The rows of page 1 end with a whole group.
    const QRegularExpression rowLine(QStringLiteral("^\\s*(\\d+)\\s+\\d{3}\\.\\d{5}"),
                                     QRegularExpression::MultilineOption);
    // Each row begins with its number followed by a three-digit frequency with five decimals; all
    // of model 0's frequencies (400.x to 433.x) match. MultilineOption lets ^ match at every line
    // start, and the last match gives the last channel on page 1, such as 64.
    int lastOnFirst = 0;
    for (auto it = rowLine.globalMatch(pdf::text(card->path, 1, 1)); it.hasNext();)
        lastOnFirst = it.next().captured(1).toInt();
    EXPECT_GT(lastOnFirst, 0);
    EXPECT_EQ(lastOnFirst % 8, 0) << "page 1 ends with channel " << lastOnFirst;
    // Page 2 alone. The footer is matched only after simplified(), because its words may be split
    // by line ends in the extracted text.
    const QString second = pdf::text(card->path, 2, 2);
    EXPECT_TRUE(second.contains(GetParam().chinese ? QString::fromUtf8("接收频率") : QStringLiteral("RX Freq")))
        << "the header row repeats";
    EXPECT_TRUE(second.simplified().contains(GetParam().chinese ? QString::fromUtf8("第 2 页，共 2 页")
                                                                : QStringLiteral("Page 2 of 2")));
    for (int page : {1, 2}) {
        const QImage image = pdf::page(card->path, page);
        ASSERT_FALSE(image.isNull());
        // Paper of the right shape: A4 1:1.414, Letter 1:1.294.
        const double ratio = double(image.height()) / image.width();
        EXPECT_NEAR(ratio, GetParam().paper == QPageSize::A4 ? 1.414 : 1.294, 0.01);
        // A printed table covers much of the page; the edges stay blank.
        EXPECT_GT(pdf::ink(image), 0.03) << "page " << page;
        // The top five pixel rows must hold no ink at all, which keeps the margin clear.
        EXPECT_EQ(pdf::ink(image, QRect(0, 0, image.width(), 5)), 0.0) << "page " << page;
    }
}

// The name lambda gives each instance a readable name, such as EnglishA4.
INSTANTIATE_TEST_SUITE_P(Papers, FullCard,
                         ::testing::Values(FullCase{false, QPageSize::A4, "EnglishA4"},
                                           FullCase{false, QPageSize::Letter, "EnglishLetter"},
                                           FullCase{true, QPageSize::A4, "ChineseA4"},
                                           FullCase{true, QPageSize::Letter, "ChineseLetter"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ChannelCardPdf, TheChineseTitleIsDrawnInChineseGlyphs) {
    const auto card = writeCard(smallPlan(), true, QPageSize::A4);
    const QImage image = pdf::page(card->path, 1, 100);
    ASSERT_FALSE(image.isNull());
    // The title line, top left below the 12 mm margin: "信道卡" is drawn, not nothing.
    const QRect title(0, 0, image.width() / 3, image.height() / 12);
    EXPECT_GT(pdf::ink(image, title), 0.05);
    EXPECT_TRUE(pdf::text(card->path).contains(QString::fromUtf8("信道卡")));
}

TEST(ChannelCardPdf, AnEmptyPlanSaysSoOnOnePage) {
    // A default ImageContents has no rows in use, so the card shows the empty-plan message and a
    // count of 0.
    const auto card = writeCard(ImageContents{}, false, QPageSize::A4);
    EXPECT_EQ(card->pages, 1);
    EXPECT_TRUE(card->text.contains(QStringLiteral("No channel is in use."))) << card->text.toStdString();
    EXPECT_TRUE(card->text.contains(QStringLiteral("Channels in use: 0")));
}

TEST(ChannelCardPaper, TheSystemsPaperComesFromTheEnvironmentTheFileOrTheLocale) {
    QTemporaryDir dir;
    // pdf::save writes any bytes, so it also serves to make plain paper files here.
    auto file = [&](const char *name, const QByteArray &content) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(pdf::save(path, content));
        return path;
    };
    const QString a4 = file("a4", "a4\n");
    const QString letter = file("letter", "# the paper of this system\n\nLetter\n");
    const QString odd = file("odd", "legal\n");
    const QString missing = dir.filePath(QStringLiteral("missing"));
    const QLocale us(QLocale::English, QLocale::UnitedStates), germany(QLocale::German, QLocale::Germany);
    // The cases trace the precedence. A recognised environment value wins, in either case
    // ("letter" beats an A4 file and a German locale). An unrecognised one ("tabloid") falls back
    // to the file. Comment and blank lines in the file are skipped. An unknown file value
    // ("legal") or a missing file falls back to the locale: US gives Letter, Germany gives A4.
    const struct {
        QByteArray environment;
        QString file;
        QLocale locale;
        QPageSize::PageSizeId expected;
    } cases[] = {
        {"letter", a4, germany, QPageSize::Letter},
        {"A4", letter, us, QPageSize::A4},
        {"", a4, us, QPageSize::A4},
        {"", letter, germany, QPageSize::Letter},
        {"tabloid", letter, germany, QPageSize::Letter},
        {"", odd, us, QPageSize::Letter},
        {"", missing, germany, QPageSize::A4},
        {"", missing, us, QPageSize::Letter},
    };
    // PaperSizeFrom returns a QPageSize, so only its id is compared.
    for (const auto &c : cases)
        EXPECT_EQ(PaperSizeFrom(c.environment, c.file, c.locale).id(), c.expected)
            << c.environment.constData() << " " << c.file.toStdString() << " " << c.locale.name().toStdString();
}

}  // namespace
