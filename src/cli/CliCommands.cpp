/*
 * Runs the command-line tool: RunCli finds the command's entry in commands(), parseArguments
 * splits its arguments into files, valued options and flags, and a cmd function does the work.
 * Commands report failure by throwing UsageError, FileError or RadioError, and RunCli turns each
 * into its own exit status. Radio commands go through Radio, which opens the port once, feeds a
 * Progress line on standard error and keeps a history copy of every successful transfer. File
 * commands load a data file through loadImage, and any command that writes a file calls
 * checkOutput before any work and saves with saveWhole.
 */
#include "cli/CliCommands.h"

#include "codec/Describe.h"
#include "codec/ChannelCodec.h"
#include "codec/ImageContents.h"
#include "datafile/ChannelCsv.h"
#include "datafile/DataFileText.h"
#include "datafile/SaveFile.h"
#include "datafile/RadioHistory.h"
#include "edit/ChannelPlan.h"
#include "hexview/HexDump.h"
#include "link/MSComm.h"
#include "link/PortHelp.h"
#include "link/PortInfo.h"
#include "link/PortList.h"
#include "link/PortProbe.h"
#include "link/PortName.h"
#include "link/RadioImage.h"
#include "link/Transfer.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <functional>
#include <optional>

#include <sys/stat.h>

namespace {

// Goes to standard output for an explicit help request, and to standard error with the usage exit
// status when no command or an unknown command is given.
const char *const kProgramHelp =
    "usage: xkt610-cli COMMAND [OPTIONS] [ARGS]\n"
    "\n"
    "Reads, writes and inspects KT610 radios and .KT128 data files without a window.\n"
    "\n"
    "commands:\n"
    "  ports [--long]                         list the serial ports (--long: described)\n"
    "  detect [PORT...]                       look for the radio on every port, or on those named\n"
    "  read --port P --out FILE.KT128         read the whole radio into a data file\n"
    "  write --port P FILE.KT128 [--backup OLD.KT128] [--verify]\n"
    "                                         write a data file into the radio\n"
    "  verify --port P FILE.KT128             report what differs between the radio and a file\n"
    "  dump FILE.KT128                        the file's bytes as the hex view shows them\n"
    "  show FILE.KT128                        the model, channels and settings in words\n"
    "  diff A.KT128 B.KT128                   what differs between two files\n"
    "  export-csv FILE.KT128 OUT.csv          the used channels as CSV\n"
    "  import-csv IN.csv OUT.KT128 [--base FILE.KT128] [--model U|P|V]\n"
    "                                         channels from CSV into a data file\n"
    "  history                                the copies kept of every read and write\n"
    "  move IN.KT128 OUT.KT128 --channels LIST --up|--down [--by N]\n"
    "                                         move channels, the priority channel following\n"
    "  sort IN.KT128 OUT.KT128 [--channels LIST]\n"
    "                                         sort channels by receive frequency\n"
    "  set IN.KT128 OUT.KT128 [--channels LIST] [--power high|low] [--bandwidth wide|narrow]\n"
    "      [--scan yes|no] [--busy-lock yes|no] [--beat-shift yes|no]\n"
    "                                         set columns of many channels at once\n"
    "\n"
    "Transfers show their progress on standard error; --quiet silences it.\n"
    "Exit status: 0 success, 1 radio or link failure (or differences found by verify),\n"
    "2 usage error, 3 a file that cannot be read or written. diff exits 1 when the files differ.\n"
    "Run 'xkt610-cli COMMAND --help' for a command's options.\n";

// One entry per command. parseArguments uses the two option lists to tell option values and flags
// from file arguments, and usage and help are printed for --help and after a usage error.
struct CommandInfo {
    const char *name;
    const char *usage;
    const char *help;
    int positional;            // number of file arguments; -1: any number
    QStringList valueOptions;  // options that take a value
    QStringList flagOptions;   // options without a value
};

// Built once, on first use, as a function-local static. Every name here also needs an entry in the
// run map of RunCli, which is what actually dispatches.
const QList<CommandInfo> &commands() {
    static const QList<CommandInfo> list = {
        {"ports",
         "xkt610-cli ports [--long]",
         "Lists the serial ports the port dialog offers, one a line. --long adds what each one is: the USB\n"
         "adapter's maker, product and vendor:product id, its driver, its stable /dev/serial/by-id/ name\n"
         "and whether you may open it.",
         0,
         {},
         {"--long"}},
        {"detect",
         "xkt610-cli detect [PORT...]",
         "Looks for the radio on every listed port, or on the ports named, all at once. Each port gets the\n"
         "identification request that every read begins with, and nothing else; a port another program\n"
         "holds is reported and left alone. Prints the model and the port of every radio found, and\n"
         "every other port's outcome on standard error. Exits 0 when a radio was found, 1 otherwise.",
         -1,
         {},
         {}},
        {"read",
         "xkt610-cli read --port P --out FILE.KT128 [--quiet]",
         "Reads the identification, the 128 channels and the 6 settings blocks of the radio on port P\n"
         "and saves them as a data file. The model comes from the radio. The file is written only\n"
         "when the whole read succeeded.",
         0,
         {"--port", "--out"},
         {"--quiet"}},
        {"write",
         "xkt610-cli write --port P FILE.KT128 [--backup OLD.KT128] [--verify] [--quiet]",
         "Writes the channels and settings of a data file into the radio on port P, after checking\n"
         "that the radio is of the file's model. --backup first reads the radio's current contents\n"
         "into OLD.KT128; --verify reads everything back afterwards and compares it.",
         1,
         {"--port", "--backup"},
         {"--verify", "--quiet"}},
        {"verify",
         "xkt610-cli verify --port P FILE.KT128 [--quiet]",
         "Reads the radio on port P and reports every channel and setting that differs from the file.\n"
         "Exits 1 when something differs.",
         1,
         {"--port"},
         {"--quiet"}},
        {"dump", "xkt610-cli dump FILE.KT128", "Prints the file's memory image as the hex view shows it.", 1, {}, {}},
        {"show",
         "xkt610-cli show FILE.KT128",
         "Prints the model, the used channels and the settings of a file.",
         1,
         {},
         {}},
        {"diff",
         "xkt610-cli diff A.KT128 B.KT128",
         "Prints the channels and settings that differ between two files. Exits 1 when they differ.",
         2,
         {},
         {}},
        {"export-csv",
         "xkt610-cli export-csv FILE.KT128 OUT.csv",
         "Writes the used channels of a data file as CSV (Location,Name,Frequency,Duplex,Offset,Tone,...).",
         2,
         {},
         {}},
        {"import-csv",
         "xkt610-cli import-csv IN.csv OUT.KT128 [--base FILE.KT128] [--model U|P|V]",
         "Reads channels from CSV into a data file. The channels listed replace those of the base file\n"
         "(default: an empty radio of --model, default U); the others stay. Every row is checked against\n"
         "the band of the model; any bad row refuses the whole import and nothing is written.",
         2,
         {"--base", "--model"},
         {}},
        {"history",
         "xkt610-cli history",
         "Lists the radio history, newest first: date and time, read or write, model, used channels and\n"
         "the file. Every successful read and write (here and in the window) keeps a copy of the image\n"
         "as a data file in $XDG_DATA_HOME/xkt610/history (by default ~/.local/share/xkt610/history).\n"
         "Copies older than 365 days are removed; the newest 50 always stay.",
         0,
         {},
         {}},
        {"move",
         "xkt610-cli move IN.KT128 OUT.KT128 --channels LIST --up|--down [--by N]",
         "Moves the channels of LIST (for example 3-5,9) one place up or down, N times (default 1), and\n"
         "saves the result as OUT.KT128. Each moved channel takes its neighbour's place; a group that\n"
         "reaches channel 1 or 128 stays there. Every byte of a channel moves with it, and the priority\n"
         "channel keeps pointing at its channel under its new number.",
         2,
         {"--channels", "--by"},
         {"--up", "--down"}},
        {"sort",
         "xkt610-cli sort IN.KT128 OUT.KT128 [--channels LIST]",
         "Sorts the used channels of LIST (default: all channels) by receive frequency and packs them into\n"
         "the listed places from the first one on, the empty places after them; with a single channel\n"
         "listed all channels are sorted, as in the window. Saves the result as OUT.KT128; the priority\n"
         "channel follows its channel.",
         2,
         {"--channels"},
         {}},
        {"set",
         "xkt610-cli set IN.KT128 OUT.KT128 [--channels LIST] [--power high|low] [--bandwidth wide|narrow]\n"
         "       [--scan yes|no] [--busy-lock yes|no] [--beat-shift yes|no]",
         "Sets the given columns of every used channel of LIST (default: all channels) and saves the result\n"
         "as OUT.KT128. The channel editor's storing rules apply: a channel that contradicts an all-wide\n"
         "or all-narrow bandwidth policy makes it optional, the priority channel list follows the scan\n"
         "list, a priority channel leaving it is no longer the priority channel, and fewer than two\n"
         "channels left in it switch the scan function off. Empty channels stay empty.",
         2,
         {"--channels", "--power", "--bandwidth", "--scan", "--busy-lock", "--beat-shift"},
         {}},
    };
    return list;
}

// The outcome of parseArguments. A value option given twice keeps only its last value, because the
// map entry is overwritten, and a repeated flag counts once.
struct Parsed {
    QString command;
    QStringList files;
    QMap<QString, QString> values;
    QSet<QString> flags;
};

// Thrown for bad command lines; RunCli prints the message followed by the command's usage line and
// exits with kExitUsage.
class UsageError {
public:
    explicit UsageError(QString message) : message(std::move(message)) {}
    QString message;
};

// Thrown for files that cannot be read, parsed or written; RunCli exits with kExitFile.
class FileError {
public:
    explicit FileError(QString message) : message(std::move(message)) {}
    QString message;
};

// Walks the arguments left to right. A value option always takes the next argument, even one that
// starts with "--", so "--port --out" gives --port the value "--out". An unknown "--name" is an
// error, while "-x", "-" and a bare "--" count as file arguments.
Parsed parseArguments(const CommandInfo &info, const QStringList &args) {
    Parsed p;
    p.command = QString::fromLatin1(info.name);
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (info.valueOptions.contains(a)) {
            if (i + 1 >= args.size()) throw UsageError(a + QStringLiteral(" needs a value"));
            p.values[a] = args[++i];
        } else if (info.flagOptions.contains(a)) {
            p.flags.insert(a);
        } else if (a.startsWith(QLatin1String("--")) && a.size() > 2) {
            throw UsageError(QStringLiteral("unknown option ") + a);
        } else {
            p.files << a;
        }
    }
    // For example, write given two files fails with "expected 1 file argument, got 2"; a command
    // with positional -1 (detect) takes any number.
    if (info.positional >= 0 && p.files.size() != info.positional)
        throw UsageError(QStringLiteral("expected %1 file argument%2, got %3")
                             .arg(info.positional)
                             .arg(info.positional == 1 ? "" : "s")
                             .arg(p.files.size()));
    // Only --port and --out are ever required, and only for commands that list them as value
    // options, so read needs both while write and verify need --port.
    for (const QString &o : info.valueOptions)
        if (o == QLatin1String("--port") || o == QLatin1String("--out"))
            if (!p.values.contains(o)) throw UsageError(o + QStringLiteral(" is required"));
    return p;
}

// ---- files ----

MemoryImage loadImage(const QString &path, ImageContents &contents) {
    QFile f(path);
    // Checking existence first gives a missing file its own message instead of the open error.
    if (!f.exists()) throw FileError(QStringLiteral("%1: no such file").arg(path));
    if (!f.open(QIODevice::ReadOnly)) throw FileError(QStringLiteral("%1: %2").arg(path, f.errorString()));
    // At most kDataFileMaxBytes + 1 bytes are read, so a larger file is never read in whole.
    const DataFileParse parse = ParseDataFile(f.read(kDataFileMaxBytes + 1));
    if (!parse.ok()) {
        if (parse.error == DataFileError::UnknownModel)
            throw FileError(QStringLiteral("%1: the model code on line 1 names no KT610 variant").arg(path));
        throw FileError(QStringLiteral("%1: %2").arg(path, DataFileErrorText(parse, false)));
    }
    QString why;
    // Decoding fills contents; a decoding failure names the file and the reason DecodeImage gave.
    if (!DecodeImage(parse.image, contents, &why)) throw FileError(QStringLiteral("%1: %2").arg(path, why));
    // What the window would hold after opening the file, and would write or save.
    return EncodeImage(contents);
}

// Writes a file whole or not at all; on failure the file that was there stays as it was.
// `consequence` ends the message with what the failure means for the rest of the command.
void saveWhole(const QString &path, const QByteArray &bytes, const QString &consequence = QString()) {
    // Recorded before the attempt, so that the message describes what was on disk before the save.
    const bool existed = QFileInfo::exists(path);
    const SaveOutcome saved = SaveFileWhole(path, bytes);
    if (saved) return;
    // For example: "out.KT128: could not be saved: REASON; no file was made; nothing was written
    // to the radio".
    QString message = QStringLiteral("%1: could not be saved: %2; ").arg(path, saved.reason);
    message += existed ? QStringLiteral("the file that was there is unchanged") : QStringLiteral("no file was made");
    if (!consequence.isEmpty()) message += QStringLiteral("; ") + consequence;
    throw FileError(message);
}

// The data file's text is stored as Latin-1 bytes.
void saveImage(const QString &path, const MemoryImage &image, const QString &consequence = QString()) {
    saveWhole(path, FormatDataFile(image).toLatin1(), consequence);
}

// Whether two paths name one file, however each is spelled (links, "..", a second hard link).
bool sameFile(const QString &a, const QString &b) {
    struct stat sa = {};
    struct stat sb = {};
    // A path that cannot be stat'ed, such as an output not yet made, never counts as the same
    // file, so a new output is never refused here.
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0) return false;
    if (::stat(QFile::encodeName(b).constData(), &sb) != 0) return false;
    // The same device and inode means the same file, whichever name, link or relative path reached
    // it.
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Checked before any work, so that neither a long transfer nor an input is lost to an output
// that cannot be: an output that is also one of the inputs is refused, and so is one whose
// file cannot be created.
void checkOutput(const QString &output, const QStringList &inputs) {
    // read and write also pass the port's device path as an input, so an output that names the
    // serial device itself is refused.
    for (const QString &input : inputs)
        if (sameFile(output, input))
            throw UsageError(
                QStringLiteral("the output %1 is the input %2; name another file for the output").arg(output, input));
    // Trying to create the output now makes an unwritable output fail before the radio is touched,
    // with the message "nothing was done".
    const SaveOutcome can = CheckCanCreate(output);
    if (!can) throw FileError(QStringLiteral("%1: cannot be created: %2; nothing was done").arg(output, can.reason));
}

// ---- the radio ----

class RadioError {
public:
    explicit RadioError(QString message) : message(std::move(message)) {}
    QString message;
};

// Called with the number of exchanges done so far. On a terminal it rewrites one line in place
// with a carriage return. Otherwise it prints a line only when a new tenth is reached, so a log
// gets at most ten lines.
class Progress {
public:
    Progress(CliStreams &s, bool quiet, QString what) : s_(s), quiet_(quiet), what_(std::move(what)) {}
    void operator()(int done) {
        if (quiet_) return;
        const QString text = QStringLiteral("%1   %2 / %3").arg(what_).arg(done).arg(kTransferExchanges);
        if (s_.errIsTerminal) {
            s_.err << '\r' << text;
            // The finished line gets its newline so that the output after it starts on a fresh
            // line.
            if (done == kTransferExchanges) s_.err << '\n';
            s_.err.flush();
            return;
        }
        // With 200 exchanges, for example, done 19 gives decile 0 and prints nothing, while done
        // 20 gives 1 and prints one line; since lastDecile_ starts at 0, nothing is printed before
        // the first tenth.
        const int decile = done * 10 / kTransferExchanges;
        if (decile > lastDecile_) {
            lastDecile_ = decile;
            s_.err << text << '\n';
            s_.err.flush();
        }
    }
    // Ends an in-place line that a failure interrupted.
    void interrupted() {
        // Only the terminal form leaves a line open; the non-terminal lines already end in a
        // newline.
        if (!quiet_ && s_.errIsTerminal) s_.err << '\n';
    }

private:
    CliStreams &s_;
    bool quiet_;
    QString what_;
    int lastDecile_ = 0;
};

// model is used only when writing, and reads pass -1. A model mismatch is checked first, then a
// failed identification, and any other failure counts as a break in the middle of the transfer.
QString failureMessage(const TransferResult &r, bool writing, int model) {
    if (r.outcome == TransferResult::Outcome::ModelError)
        return writing ? QStringLiteral("the radio is not a %1; nothing was written").arg(ModelName(model))
                       : QStringLiteral("the radio's model code names no KT610 variant");
    if (r.identificationFailure())
        return QStringLiteral("no valid reply to the identification request: check the cable, the port and that "
                              "the radio is on -- %1")
            .arg(r.code);
    QString message =
        QStringLiteral("the radio stopped giving valid replies during the transfer; check the connection -- %1")
            .arg(r.code);
    // The same sentences as the window's English interface.
    const PartialWriteTexts partial{
        QStringLiteral("From channel 1 on, the radio may still hold its old contents. Writing again completes it."),
        QStringLiteral("The radio now holds the new contents up to channel %1, and from channel %2 on it may still "
                       "hold its old contents. Writing again completes it."),
        QStringLiteral("The radio now holds the new contents of all 128 channels, and it may still hold its old "
                       "settings. Writing again completes it."),
        QStringLiteral("The radio now holds the new contents up to settings block %1, all channels included, and "
                       "from settings block %2 on it may still hold its old settings. Writing again completes it."),
    };
    if (writing) {
        // Only a write can leave the radio half old and half new; the note is appended on its own
        // line when PartialWriteNote returns any text.
        const QString note = PartialWriteNote(r, partial);
        if (!note.isEmpty()) message += QLatin1Char('\n') + note;
    }
    return message;
}

// Keeps a copy of every image read from or written to the radio. A copy that cannot be kept never
// fails the command: the first such failure of a run is reported once, as a warning.
class HistoryKeeper {
public:
    HistoryKeeper(CliStreams &s, QString command) : s_(s), command_(std::move(command)) {}
    void keep(const MemoryImage &image, HistoryDirection direction) {
        const HistorySave r = SaveHistoryCopy(image, direction, RadioHistoryFolder());
        // warned_ belongs to one keeper, and each Radio has its own, so a write with --backup and
        // --verify still warns once however many copies fail.
        if (r.ok || warned_) return;
        warned_ = true;
        s_.err << "xkt610-cli " << command_ << ": warning: no copy was kept in the radio history: " << r.path << ": "
               << r.reason << '\n';
        s_.err.flush();
    }

private:
    CliStreams &s_;
    QString command_;
    bool warned_ = false;
};

class Radio {
public:
    // port_ is built from comm_, which works because comm_ is declared before port_ and is
    // therefore constructed first.
    Radio(const QString &portName, CliStreams &s, const Parsed &p) : port_(comm_), history_(s, p.command) {
        // The name is checked before any setting is made: a COM name is turned into its number,
        // and anything else is used as a device path.
        if (!IsValidPortName(portName))
            throw UsageError(
                QStringLiteral("\"%1\" is not a port name (COM and a number, or a device path)").arg(portName));
        if (IsComPortName(portName))
            comm_.setCommPort(ComPortNumber(portName));
        else
            comm_.setDevicePath(portName);
        // 9600 baud, no parity, 8 data bits and 2 stop bits, in the MSComm settings form.
        comm_.setSettings(QStringLiteral("9600,n,8,2"));
        comm_.setInputMode(1);
        try {
            port_.open();
        } catch (const SerialError &e) {
            // The programs holding the port are looked up only when the port is busy; any help
            // text follows the reason on a new line.
            const QStringList holders = e.kind() == SerialError::Kind::Busy ? PortHolders(e.device()) : QStringList();
            const QString help = PortOpenHelp(e, EnglishPortHelpTexts(), holders);
            throw RadioError(QStringLiteral("cannot open port %1: %2").arg(portName, e.reason()) +
                             (help.isEmpty() ? QString() : QLatin1Char('\n') + help));
        } catch (const std::exception &e) {
            throw RadioError(QStringLiteral("cannot open port %1: %2").arg(portName, QString::fromUtf8(e.what())));
        }
    }
    // Closing in the destructor releases the port on every way out of a command, thrown errors
    // included.
    ~Radio() { port_.close(); }

    // Reads the whole radio; the image as the window would hold it afterwards.
    MemoryImage read(Progress &progress, ImageContents &contents) {
        // Two failures are kept apart: a transfer that broke off, which also ends the progress
        // line, and a complete read whose contents do not decode.
        const RadioImageRead r = ReadRadioImage(port_, {}, [&](int done) { progress(done); });
        if (!r.result.ok()) {
            progress.interrupted();
            throw RadioError(failureMessage(r.result, false, -1));
        }
        if (!r.ok()) throw RadioError(QStringLiteral("the radio's contents: ") + r.contentsError);
        // The history copy is kept only after both checks pass, and contents is filled only then.
        history_.keep(r.image, HistoryDirection::Read);
        contents = r.contents;
        return r.image;
    }

    void write(Progress &progress, const MemoryImage &image, int model) {
        WriteHooks hooks;
        hooks.progress = [&](int done) { progress(done); };
        // The writer asks for channels 1-128 and settings blocks by 1-based number, and the hooks
        // map them to the 0-based arrays of the image.
        hooks.channel = [&](int n) { return image.records[n - 1]; };
        hooks.block = [&](int m) { return image.blocks[m - 1]; };
        const TransferResult r = WriteRadio(port_, model, hooks);
        if (!r.ok()) {
            progress.interrupted();
            throw RadioError(failureMessage(r, true, model));
        }
        // Only a write that succeeded in full is kept in the history.
        history_.keep(image, HistoryDirection::Write);
    }

private:
    TMSComm comm_;
    LinkPort port_;
    HistoryKeeper history_;
};

void printLines(QTextStream &out, const QStringList &lines) {
    for (const QString &l : lines)
        out << l << '\n';
}

// ---- commands ----

int cmdPorts(CliStreams &s, const Parsed &p) {
    // The short list is the same set of choices the port dialog offers; --long prints one
    // tab-separated name and description per line.
    if (!p.flags.contains(QStringLiteral("--long"))) {
        printLines(s.out, PortChoices(ListSerialPorts()));
        return kExitOk;
    }
    const PortDescriptionTexts texts = EnglishPortDescriptionTexts();
    for (const PortInfo &info : ListPortInfos())
        s.out << info.name << "\t" << PortLongDescription(info, texts) << '\n';
    return kExitOk;
}

int cmdDetect(CliStreams &s, const Parsed &p) {
    // Every name is checked before any port is probed, so a single bad name stops the whole
    // command without touching a port.
    const QStringList ports = p.files.isEmpty() ? PortChoices(ListSerialPorts()) : p.files;
    for (const QString &port : ports)
        if (!IsValidPortName(port)) throw UsageError(QStringLiteral("\"%1\" is not a port name").arg(port));
    const QList<ProbeOutcome> outcomes = ProbePorts(ports);
    const ProbeTexts texts = EnglishProbeTexts();
    for (const ProbeOutcome &o : outcomes) {
        if (o.kind == ProbeOutcome::Kind::Found)
            s.out << ModelShortName(o.model) << ' ' << o.port << '\n';
        else
            s.err << o.port << ": " << ProbeOutcomeText(o, texts) << '\n';
    }
    // Found radios go to standard output and every other outcome to standard error; only a found
    // radio gives exit 0.
    return FoundRadios(outcomes).isEmpty() ? kExitRadio : kExitOk;
}

int cmdRead(CliStreams &s, const Parsed &p) {
    const QString port = p.values.value(QStringLiteral("--port"));
    // The output is checked before the port is opened, and the port's device path counts as an
    // input.
    checkOutput(p.values.value(QStringLiteral("--out")), {PortDevicePath(port)});
    Radio radio(port, s, p);
    Progress progress(s, p.flags.contains(QStringLiteral("--quiet")), QStringLiteral("read"));
    ImageContents contents;
    const MemoryImage image = radio.read(progress, contents);
    // The file is saved only after radio.read returned, and radio.read throws on any failure, so a
    // failed read never makes a file.
    saveImage(p.values.value(QStringLiteral("--out")), image);
    s.out << "read " << ModelName(contents.modelIndex) << " into " << p.values.value(QStringLiteral("--out")) << '\n';
    return kExitOk;
}

// Reads the radio and compares it with expected, labelled "radio" and label in the difference
// lines; any difference gives kExitRadio.
int cmdVerifyAgainst(CliStreams &s, Radio &radio, const ImageContents &expected, bool quiet, const QString &label) {
    Progress progress(s, quiet, QStringLiteral("verify"));
    ImageContents actual;
    radio.read(progress, actual);
    const QStringList diff = DifferenceLines(actual, expected, QStringLiteral("radio"), label);
    if (diff.isEmpty()) {
        s.out << "the radio matches " << label << '\n';
        return kExitOk;
    }
    printLines(s.out, diff);
    s.err << "the radio differs from " << label << '\n';
    return kExitRadio;
}

int cmdWrite(CliStreams &s, const Parsed &p) {
    const QString file = p.files.value(0);
    ImageContents contents;
    // The file is loaded before the port is opened, so a bad file stops the command before the
    // radio is touched.
    const MemoryImage image = loadImage(file, contents);
    const bool quiet = p.flags.contains(QStringLiteral("--quiet"));
    const QString port = p.values.value(QStringLiteral("--port"));
    if (p.values.contains(QStringLiteral("--backup")))
        checkOutput(p.values.value(QStringLiteral("--backup")), {file, PortDevicePath(port)});
    Radio radio(port, s, p);
    if (p.values.contains(QStringLiteral("--backup"))) {
        Progress progress(s, quiet, QStringLiteral("backup"));
        ImageContents old;
        // The backup is read and saved before anything is written; a failed save throws and so
        // stops the command before the write.
        const MemoryImage current = radio.read(progress, old);
        // Without a whole backup the radio's contents would be lost: nothing is written then.
        saveImage(p.values.value(QStringLiteral("--backup")), current,
                  QStringLiteral("nothing was written to the radio"));
        s.out << "saved the radio's contents in " << p.values.value(QStringLiteral("--backup")) << '\n';
    }
    Progress progress(s, quiet, QStringLiteral("write"));
    // The file's model goes to the writer, which uses it to check the radio's model before
    // writing.
    radio.write(progress, image, contents.modelIndex);
    s.out << "wrote " << file << " into the " << ModelName(contents.modelIndex) << '\n';
    if (p.flags.contains(QStringLiteral("--verify"))) return cmdVerifyAgainst(s, radio, contents, quiet, file);
    return kExitOk;
}

int cmdVerify(CliStreams &s, const Parsed &p) {
    ImageContents contents;
    // Only the decoded contents are compared, so the returned image is not needed.
    loadImage(p.files.value(0), contents);
    Radio radio(p.values.value(QStringLiteral("--port")), s, p);
    return cmdVerifyAgainst(s, radio, contents, p.flags.contains(QStringLiteral("--quiet")), p.files.value(0));
}

int cmdDump(CliStreams &s, const Parsed &p) {
    ImageContents contents;
    // The image shown is the re-encoded one, the same one the window would hold.
    s.out << HexDumpText(loadImage(p.files.value(0), contents)) << '\n';
    return kExitOk;
}

int cmdShow(CliStreams &s, const Parsed &p) {
    ImageContents contents;
    loadImage(p.files.value(0), contents);
    s.out << DescribeContents(contents);
    return kExitOk;
}

int cmdDiff(CliStreams &s, const Parsed &p) {
    ImageContents a, b;
    loadImage(p.files.value(0), a);
    loadImage(p.files.value(1), b);
    const QStringList diff = DifferenceLines(a, b, p.files.value(0), p.files.value(1));
    if (diff.isEmpty()) {
        s.out << "no differences\n";
        return kExitOk;
    }
    printLines(s.out, diff);
    return kExitRadio;
}

// A CSV file's text, by the same rule as the window's import.
QString readCsvText(const QString &path) {
    QFile f(path);
    // These checks follow loadImage, with a separate size limit for CSV.
    if (!f.exists()) throw FileError(QStringLiteral("%1: no such file").arg(path));
    if (!f.open(QIODevice::ReadOnly)) throw FileError(QStringLiteral("%1: %2").arg(path, f.errorString()));
    // One byte beyond kCsvMaxBytes is read so that the size check below can tell an over-long file
    // from one exactly at the limit.
    const QByteArray bytes = f.read(kCsvMaxBytes + 1);
    if (f.error() != QFileDevice::NoError) throw FileError(QStringLiteral("%1: %2").arg(path, f.errorString()));
    if (bytes.size() > kCsvMaxBytes) throw FileError(QStringLiteral("%1: too large for a channel list").arg(path));
    const std::optional<QString> text = CsvTextOfBytes(bytes);
    if (!text) throw FileError(QStringLiteral("%1: not UTF-8 text; save the CSV as UTF-8").arg(path));
    return *text;
}

int cmdExportCsv(CliStreams &s, const Parsed &p) {
    // Checked before loading, so for example "export-csv a.KT128 a.KT128" is refused before
    // anything is read.
    checkOutput(p.files.value(1), {p.files.value(0)});
    ImageContents contents;
    loadImage(p.files.value(0), contents);
    saveWhole(p.files.value(1), ChannelsToCsv(contents.rows).toUtf8());
    s.out << "exported the channels of " << p.files.value(0) << " to " << p.files.value(1) << '\n';
    return kExitOk;
}

int cmdImportCsv(CliStreams &s, const Parsed &p) {
    std::optional<int> model;
    if (p.values.contains(QStringLiteral("--model"))) {
        // U, P and V map to 0, 1 and 2. The size check is what refuses longer text: "UP" is found
        // at position 0 of "UPV".
        const int m = QStringLiteral("UPV").indexOf(p.values.value(QStringLiteral("--model")).toUpper());
        if (p.values.value(QStringLiteral("--model")).size() != 1 || m < 0)
            throw UsageError(QStringLiteral("--model must be U, P or V"));
        model = m;
    }
    QStringList inputs{p.files.value(0)};
    if (p.values.contains(QStringLiteral("--base"))) inputs << p.values.value(QStringLiteral("--base"));
    checkOutput(p.files.value(1), inputs);
    ImageContents contents;
    if (p.values.contains(QStringLiteral("--base"))) {
        loadImage(p.values.value(QStringLiteral("--base")), contents);
        // With a base file, --model may only repeat the base file's model. Without one, the import
        // starts from empty contents of the chosen model, which is U (0) when --model is absent.
        if (model && *model != contents.modelIndex)
            throw UsageError(QStringLiteral("--model differs from the model of the base file"));
    } else {
        contents.modelIndex = model.value_or(0);
        contents.panel.modelIndex = contents.modelIndex;
    }
    // The lower and upper band limits for each model, in the order U, P, V, indexed by modelIndex.
    static const int band[3][2] = {{400, 470}, {350, 390}, {136, 174}};
    const CsvImport imported =
        ChannelsFromCsv(readCsvText(p.files.value(0)), band[contents.modelIndex][0], band[contents.modelIndex][1]);
    // A single bad row refuses the whole import before anything is stored or saved, and every
    // problem is listed on its own indented line.
    if (!imported.ok())
        throw FileError(p.files.value(0) + QStringLiteral(": refused, nothing was written\n  ") +
                        imported.problems.join(QStringLiteral("\n  ")));
    // All imported rows are stored into the contents first, and the file is saved once at the end.
    for (const auto &[channel, row] : ScanListFirst(imported.channels))
        StoreChannelRow(contents, channel, row);
    saveImage(p.files.value(1), EncodeImage(contents));
    s.out << "imported " << imported.channels.size() << " channels into " << p.files.value(1) << '\n';
    const QString powerNote = CsvPowerNote(imported, EnglishCsvProblemTexts());
    if (!powerNote.isEmpty()) s.out << powerNote << '\n';
    return kExitOk;
}

int cmdHistory(CliStreams &s, const Parsed &) {
    const QString folder = RadioHistoryFolder();
    const QList<HistoryEntry> entries = ListRadioHistory(folder);
    if (entries.isEmpty()) {
        s.out << "no copies in " << folder << '\n';
        return kExitOk;
    }
    for (const HistoryEntry &e : entries) {
        // A negative count marks a copy that could not be read.
        const QString channels = e.usedChannels < 0 ? QStringLiteral("unreadable")
                                                    : QStringLiteral("%1 channels").arg(e.usedChannels, 3);
        s.out << QStringLiteral("%1  %2  %3  %4  %5\n")
                     .arg(e.name.when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                     .arg(e.name.direction == HistoryDirection::Read ? QStringLiteral("read") : QStringLiteral("write"),
                          -5)
                     .arg(HistoryModelName(e.modelIndex))
                     .arg(channels, -12)
                     .arg(e.path);
    }
    return kExitOk;
}

// ---- arranging channels ----

// "3-5,9" as channel numbers; every number must be a channel.
QList<int> parseChannelList(const QString &text) {
    // Each failure gives the same message, which quotes the whole text.
    const auto bad = [&] {
        return UsageError(QStringLiteral("--channels \"%1\" is not a list of channels 1-128 such as 3-5,9").arg(text));
    };
    QList<int> channels;
    for (const QString &part : text.split(QLatin1Char(','))) {
        // A part without a dash splits into one element, so "9" gives first and last both 9. "3-"
        // fails because its empty last end does not parse, and "1-2-3" is refused by the size
        // check.
        const QStringList ends = part.trimmed().split(QLatin1Char('-'));
        if (ends.size() > 2) throw bad();
        bool okFirst = false, okLast = false;
        const int first = ends.first().toInt(&okFirst);
        const int last = ends.last().toInt(&okLast);
        // A part must lie within 1 to kChannelCount and must not run backwards, so "5-3" and "0"
        // are refused.
        if (!okFirst || !okLast || first < 1 || last > kChannelCount || first > last) throw bad();
        for (int n = first; n <= last; ++n)
            if (!channels.contains(n)) channels << n;
    }
    // Duplicates are dropped and the list is sorted, so "9,3-5,4" gives 3, 4, 5, 9.
    std::sort(channels.begin(), channels.end());
    return channels;
}

QList<int> channelsOption(const Parsed &p) {
    if (p.values.contains(QStringLiteral("--channels")))
        return parseChannelList(p.values.value(QStringLiteral("--channels")));
    // Without --channels the list is every channel from 1 to kChannelCount.
    QList<int> all;
    for (int n = 1; n <= kChannelCount; ++n)
        all << n;
    return all;
}

// Loads the input, checks the output first, and after `arrange` saves the result.
int arrangeFile(CliStreams &s, const Parsed &p, const std::function<QString(ImageContents &)> &arrange) {
    checkOutput(p.files.value(1), {p.files.value(0)});
    ImageContents contents;
    loadImage(p.files.value(0), contents);
    // arrange changes contents in place and returns the summary sentence that is printed.
    const QString done = arrange(contents);
    saveImage(p.files.value(1), EncodeImage(contents));
    s.out << done << " in " << p.files.value(1) << '\n';
    return kExitOk;
}

int cmdMove(CliStreams &s, const Parsed &p) {
    const bool up = p.flags.contains(QStringLiteral("--up"));
    // The equality catches both cases at once: neither flag given, or both given.
    if (up == p.flags.contains(QStringLiteral("--down")))
        throw UsageError(QStringLiteral("give one of --up and --down"));
    // move demands --channels itself, although channelsOption would otherwise default to every
    // channel.
    if (!p.values.contains(QStringLiteral("--channels"))) throw UsageError(QStringLiteral("--channels is required"));
    bool ok = true;
    // ok keeps its initial true when --by is absent, and times is then 1.
    const int times = p.values.contains(QStringLiteral("--by")) ? p.values.value(QStringLiteral("--by")).toInt(&ok) : 1;
    if (!ok || times < 1 || times >= kChannelCount)
        throw UsageError(QStringLiteral("--by must be a number of places from 1 to 127"));
    const QList<int> listed = channelsOption(p);
    return arrangeFile(s, p, [&](ImageContents &c) {
        QList<int> channels = listed;  // where the listed channels are now, ascending
        for (int i = 0; i < times; ++i) {
            // Up means towards lower channel numbers, hence -1.
            const Rearrangement r = MoveChannels(c.rows, channels, up ? -1 : +1);
            // A step that changes nothing, such as a group already at channel 1 or 128, cannot
            // change on later steps either, so the loop stops.
            if (!r.changes()) break;
            ApplyRearrangement(c, r.order);
            channels = r.selection;
        }
        // Counts the listed channels that ended in a new place. For example, 3-5 moved up once
        // become 2-4 and count 3, while 1-2 moved up stay and count 0.
        int moved = 0;
        for (int i = 0; i < listed.size(); ++i)
            if (channels.value(i) != listed[i]) ++moved;
        return QStringLiteral("moved %1 of %2 channels %3").arg(moved).arg(listed.size()).arg(up ? "up" : "down");
    });
}

int cmdSort(CliStreams &s, const Parsed &p) {
    const QList<int> channels = channelsOption(p);
    return arrangeFile(s, p, [&](ImageContents &c) {
        // The summary uses the count that SortByFrequency reports.
        const Rearrangement r = SortByFrequency(c.rows, channels);
        ApplyRearrangement(c, r.order);
        return QStringLiteral("sorted %1 channels by receive frequency").arg(r.count);
    });
}

int cmdSet(CliStreams &s, const Parsed &p) {
    struct Option {
        const char *name;
        ChannelField field;
    };
    static const Option options[] = {{"--power", ChannelField::Power},
                                     {"--bandwidth", ChannelField::Bandwidth},
                                     {"--scan", ChannelField::Scan},
                                     {"--busy-lock", ChannelField::BusyLock},
                                     {"--beat-shift", ChannelField::BeatShift}};
    QList<std::pair<ChannelField, QString>> settings;
    for (const Option &o : options) {
        const QString name = QString::fromLatin1(o.name);
        if (!p.values.contains(name)) continue;
        // The given value matches one of the field's texts without regard to case, and the field's
        // own spelling of that text is what gets stored.
        const QStringList texts = TextsOfField(o.field);
        const QString given = p.values.value(name);
        QString value;
        for (const QString &t : texts)
            if (t.compare(given, Qt::CaseInsensitive) == 0) value = t;
        if (value.isEmpty())
            throw UsageError(QStringLiteral("%1 must be %2 or %3").arg(name, texts[0].toLower(), texts[1].toLower()));
        settings.append({o.field, value});
    }
    if (settings.isEmpty())
        throw UsageError(
            QStringLiteral("give at least one of --power, --bandwidth, --scan, --busy-lock, --beat-shift"));
    const QList<int> channels = channelsOption(p);
    return arrangeFile(s, p, [&](ImageContents &c) {
        QSet<int> changed;
        // The fields are set in the order of the options table, each one stored before the next is
        // set. changed collects channel numbers, so a channel touched by several options counts
        // once.
        for (const auto &[field, value] : settings) {
            const auto rows = SetForChannels(c.rows, channels, field, value);
            for (const auto &r : rows)
                changed.insert(r.first);
            StoreChannelRows(c, rows);
        }
        return QStringLiteral("changed %1 channels").arg(changed.size());
    });
}

}  // namespace

// Every return path goes through finish, so both streams are flushed whatever the outcome.
int RunCli(const QStringList &arguments, CliStreams s) {
    auto finish = [&](int code) {
        s.out.flush();
        s.err.flush();
        return code;
    };
    // With no arguments at all, the help goes to standard error with the usage status.
    if (arguments.isEmpty()) {
        s.err << kProgramHelp;
        return finish(kExitUsage);
    }
    const QString name = arguments.first();
    if (name == QLatin1String("--help") || name == QLatin1String("-h") || name == QLatin1String("help")) {
        s.out << kProgramHelp;
        return finish(kExitOk);
    }
    const CommandInfo *info = nullptr;
    // A name that matches no entry leaves info null, which leads to the unknown-command message.
    for (const CommandInfo &c : commands())
        if (name == QLatin1String(c.name)) info = &c;
    if (!info) {
        s.err << "xkt610-cli: unknown command \"" << name << "\"\n" << kProgramHelp;
        return finish(kExitUsage);
    }
    const QStringList rest = arguments.mid(1);
    // --help or -h anywhere after the command wins over everything else, even in the place of an
    // option value, so "read --port --help" prints the help.
    if (rest.contains(QStringLiteral("--help")) || rest.contains(QStringLiteral("-h"))) {
        s.out << "usage: " << info->usage << "\n\n" << info->help << '\n';
        return finish(kExitOk);
    }

    // Built once. It must name every command in commands(), because the entry looked up here is
    // called directly.
    static const QMap<QString, std::function<int(CliStreams &, const Parsed &)>> run = {
        {QStringLiteral("ports"), cmdPorts},
        {QStringLiteral("detect"), cmdDetect},
        {QStringLiteral("read"), cmdRead},
        {QStringLiteral("write"), cmdWrite},
        {QStringLiteral("verify"), cmdVerify},
        {QStringLiteral("dump"), cmdDump},
        {QStringLiteral("show"), cmdShow},
        {QStringLiteral("diff"), cmdDiff},
        {QStringLiteral("export-csv"), cmdExportCsv},
        {QStringLiteral("import-csv"), cmdImportCsv},
        {QStringLiteral("history"), cmdHistory},
        {QStringLiteral("move"), cmdMove},
        {QStringLiteral("sort"), cmdSort},
        {QStringLiteral("set"), cmdSet},
    };
    try {
        // Parsing happens inside the try, so its usage errors are reported like those the commands
        // throw.
        return finish(run.value(name)(s, parseArguments(*info, rest)));
    } catch (const UsageError &e) {
        s.err << "xkt610-cli " << name << ": " << e.message << "\nusage: " << info->usage << '\n';
        return finish(kExitUsage);
    } catch (const FileError &e) {
        s.err << "xkt610-cli " << name << ": " << e.message << '\n';
        return finish(kExitFile);
    } catch (const RadioError &e) {
        s.err << "xkt610-cli " << name << ": " << e.message << '\n';
        return finish(kExitRadio);
    } catch (const std::exception &e) {
        s.err << "xkt610-cli " << name << ": " << e.what() << '\n';
        return finish(kExitRadio);
    }
}
