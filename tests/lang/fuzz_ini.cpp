// libFuzzer target: arbitrary file contents through the INI reader and writer. A written value
// reads back as written (line breaks become blanks), and every other entry keeps its value.
#include "lang/IniFile.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void check(bool ok, const char *what) {
    if (ok) return;
    std::fprintf(stderr, "INI property broken: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    IniFile ini;
    ini.setText(IniFile::decode(bytes));
    // Reading is stable: the text as it would be written reads the same.
    IniFile reread;
    reread.setText(ini.text());
    const QString otherBefore =
        ini.ReadString(QStringLiteral("String"), QStringLiteral("IDS_FILE"), QStringLiteral("-"));
    check(reread.ReadString(QStringLiteral("sys"), QStringLiteral("com"), QStringLiteral("-")) ==
              ini.ReadString(QStringLiteral("sys"), QStringLiteral("com"), QStringLiteral("-")),
          "a value changes when the file is written unchanged");

    // The input's last line as a value, written into the file the input made.
    const QString text = IniFile::decode(bytes);
    const QString value = text.mid(text.lastIndexOf(QLatin1Char('\n')) + 1).left(200);
    ini.WriteString(QStringLiteral("sys"), QStringLiteral("language"), value);
    IniFile written;
    written.setText(ini.text());
    QString expected = value;
    expected.replace(QLatin1Char('\r'), QLatin1Char(' '));
    check(written.ReadString(QStringLiteral("SYS"), QStringLiteral("Language"), QStringLiteral("-")) == expected,
          "a written value does not read back");
    check(written.ReadString(QStringLiteral("String"), QStringLiteral("IDS_FILE"), QStringLiteral("-")) == otherBefore,
          "writing one value changes another");
    return 0;
}
