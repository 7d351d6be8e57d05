// The main window's radio link commands: read, write, the port dialog, and the transport
// operations bound to the window's serial control. The sequences themselves live in Transfer.
#include "codec/Describe.h"
#include "lang/IniFile.h"
#include "link/PortHelp.h"
#include "link/PortInfo.h"
#include "link/PortList.h"
#include "link/PortProbe.h"
#include "link/PortName.h"
#include "link/RadioImage.h"
#include "link/Transfer.h"
#include "window/Application.h"
#include "window/PendingEdit.h"
#include "window/Unit1.h"
#include "window/datafile/WindowImage.h"
#include "window/edit/UndoableChange.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <optional>

namespace {

const char *const kChineseReadCaption = "读取数据";

void PumpOnce() { QCoreApplication::processEvents(); }

QString ProgressText(int done) { return QStringLiteral("   %1 / %2").arg(done).arg(kTransferExchanges); }

// The read and the write ask alike; the buttons follow the language the read button shows.
// `warning` goes before the question.
bool ConfirmTransfer(TForm1 &form, const QString &caption, const QString &warning = QString()) {
    const bool chinese = form.toolRead->text() == QString::fromUtf8(kChineseReadCaption);
    ConfirmRequest request;
    request.caption = caption;
    request.question = caption + QString::fromUtf8(" ？ ");
    if (!warning.isEmpty()) request.question = warning + QStringLiteral("\n\n") + request.question;
    request.okText = chinese ? QString::fromUtf8("继续") : QStringLiteral("Yes");
    request.cancelText = chinese ? QString::fromUtf8("取消") : QStringLiteral("Cancel");
    return form.ui().confirm(request);
}

// Everything a transfer holds between opening the port and its end: the window lock, the busy
// cursor and the progress bar. Released at every exit, an escaping exception included.
class TransferSession {
public:
    explicit TransferSession(TForm1 &form) : form_(form) {
        guard_.emplace(form);
        form_.SetBusy(TForm1::BusyMode::Lock);
    }
    ~TransferSession() { finish(); }
    TransferSession(const TransferSession &) = delete;
    TransferSession &operator=(const TransferSession &) = delete;

    void busyCursor() {
        if (cursor_) return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        cursor_ = true;
    }
    void normalCursor() {
        if (!cursor_) return;
        QApplication::restoreOverrideCursor();
        cursor_ = false;
    }
    void showProgress(int done) {
        form_.Memo6->setText(ProgressText(done));
        form_.ProgressBar1->setValue(done + 1);
    }
    // Closes the port, unlocks the window and hides the progress bar.
    void finish() {
        if (finished_) return;
        finished_ = true;
        normalCursor();
        try {
            if (form_.MSComm.PortOpen()) form_.MSComm.setPortOpen(false);
        } catch (const std::exception &) {
            // A device that has gone away cannot be closed any further.
        }
        form_.SetBusy(TForm1::BusyMode::Unlock);
        form_.ProgressBar1->hide();
        // The transfer is over once the window is open again (the final "OK" comes after).
        guard_.reset();
    }

private:
    TForm1 &form_;
    std::optional<TransferGuard> guard_;
    bool cursor_ = false;
    bool finished_ = false;
};

QString FailureText(const TForm1 &form, const TransferResult &result) {
    if (result.outcome == TransferResult::Outcome::ModelError) return form.ModelErrorText;
    const QString text = (result.identificationFailure() ? form.PortErrorText : form.LinkErrorText) + result.suffix();
    // A write that stopped half-way left the radio mixed; say how, and that writing again mends it.
    const QString note = PartialWriteNote(result, form.partialWriteTexts);
    return note.isEmpty() ? text : text + QLatin1Char('\n') + note;
}

// Probes the devices behind the offered ports, all at once, and says what it found.
PortFindResult FindRadioOn(const QStringList &devices, const QStringList &ports, const ProbeTexts &texts,
                           const QString &none, const QString &one, const QString &many) {
    const QList<ProbeOutcome> outcomes = ProbePorts(devices);
    PortFindResult result;
    for (const ProbeOutcome &o : outcomes)
        result.outcomes << ProbeOutcomeText(o, texts);
    const int found = int(FoundRadios(outcomes).size());
    if (found == 1) {
        for (int i = 0; i < outcomes.size(); ++i)
            if (outcomes[i].kind == ProbeOutcome::Kind::Found) result.select = i;
        result.summary = QString(one).arg(ModelShortName(outcomes[result.select].model), ports.value(result.select));
    } else {
        result.summary = found == 0 ? none : QString(many).arg(found);
    }
    return result;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Transport

bool TForm1::OpenPort() {
    QString reason;
    try {
        LinkPort(MSComm).open();
        return true;
    } catch (const SerialError &e) {
        // Why, and what to do about it, in the interface's language; the system's own words
        // where there is nothing more to say.
        const QStringList holders = e.kind() == SerialError::Kind::Busy ? PortHolders(e.device()) : QStringList();
        reason = PortOpenHelp(e, portTexts.help, holders);
        if (reason.isEmpty()) reason = e.reason();
    } catch (const std::exception &e) {
        reason = QString::fromLocal8Bit(e.what());
    }
    ui().message(reason.isEmpty() ? PortErrorText : PortErrorText + QLatin1Char('\n') + reason);
    return false;
}

void TForm1::SendFrame(const QString &frame) { LinkPort(MSComm).SendFrame(frame); }

QString TForm1::ReceiveReply(int expectedBytes) { return LinkPort(MSComm).ReceiveReply(expectedBytes, PumpOnce); }

// ---------------------------------------------------------------------------------------------
// Read

void TForm1::nReadClick() {
    if (transferRunning()) return;
    UndoableChange change(*this, ChangeKind::ReadRadio);
    if (!ConfirmTransfer(*this, toolRead->text())) return;
    if (!OpenPort()) return;

    TransferSession session(*this);
    ClearAllData();
    ComboBox1->setCurrentIndex(0);
    SetRememberedModel(0);
    SetBandLimitsFromModel(0);
    Memo6->setText(ProgressText(0));
    ProgressBar1->setValue(1);
    ProgressBar1->show();

    ReadHooks hooks;
    hooks.pump = PumpOnce;
    hooks.progress = [&](int done) { session.showProgress(done); };
    hooks.identified = [&](int model) {
        ComboBox1->setCurrentIndex(model);
        SetBandLimitsFromModel(model);
        SetRememberedModel(model);
        session.busyCursor();
    };
    // Whatever passed the checksum is taken in; the contents are never blamed on the link.
    hooks.channel = [this](int n, const QString &record) { DecodeChannel(n, record); };
    hooks.block = [this](int m, const QString &block) { DecodeSettingsBlock(m, block); };

    LinkPort port(MSComm);
    const TransferResult result = ReadRadio(port, hooks);
    session.normalCursor();
    // Whatever the read left is one step: undo brings back what the window held before it.
    if (result.ok())
        change.setKept();
    else
        change.setKind(ChangeKind::IncompleteRead);
    const bool undoable = change.commit();
    if (!result.ok())
        ui().message(undoable ? FailureText(*this, result) + QLatin1Char('\n') + undoTexts.readUndoHint
                              : FailureText(*this, result));
    session.finish();
    if (!result.ok()) return;
    const QString historyProblem = KeepHistoryCopy(MemoryImageOfWindow(*this), false);
    ui().message(QStringLiteral("OK"));
    if (!historyProblem.isEmpty()) ui().message(historyProblem);
}

// ---------------------------------------------------------------------------------------------
// Write

void TForm1::nWriteClick() {
    if (transferRunning()) return;
    // Fields still being typed in are part of what is written, and a step of their own.
    RecordChange(ChangeLabel{ChangeKind::SettingsChange});
    // What a failed read left would clear the rest of the radio: the question says so.
    const QString warning = history().current().incompleteRead ? undoTexts.writeIncomplete : QString();
    if (!ConfirmTransfer(*this, toolWrite->text(), warning)) return;
    if (!OpenPort()) return;

    TransferSession session(*this);
    Memo6->setText(ProgressText(0));
    ProgressBar1->setRange(0, 136);
    ProgressBar1->setValue(1);
    ProgressBar1->show();

    WriteHooks hooks;
    hooks.pump = PumpOnce;
    hooks.progress = [&](int done) { session.showProgress(done); };
    hooks.identified = [&] { session.busyCursor(); };
    hooks.channel = [this](int n) { return EncodeChannel(n); };
    hooks.block = [this](int m) { return EncodeSettingsBlock(m); };

    LinkPort port(MSComm);
    const TransferResult result = WriteRadio(port, ComboBox1->currentIndex(), hooks);
    session.normalCursor();
    if (result.ok()) ImageKept(true);
    if (!result.ok()) ui().message(FailureText(*this, result));
    session.finish();
    if (!result.ok()) return;
    const QString historyProblem = KeepHistoryCopy(MemoryImageOfWindow(*this), true);
    ui().message(QStringLiteral("OK"));
    if (!historyProblem.isEmpty()) ui().message(historyProblem);
}

// ---------------------------------------------------------------------------------------------
// Compare with the radio: the read sequence into values, the window left as it is

void TForm1::nCompareClick() {
    if (transferRunning()) return;
    // The window's side first: a row that cannot be encoded stops here, before the port opens.
    ImageContents held;
    QString why;
    if (!DecodeImage(MemoryImageOfWindow(*this), held, &why)) {
        ui().message(why);
        return;
    }
    if (!OpenPort()) return;

    TransferSession session(*this);
    Memo6->setText(ProgressText(0));
    ProgressBar1->setValue(1);
    ProgressBar1->show();
    LinkPort port(MSComm);
    const RadioImageRead radio = ReadRadioImage(port, PumpOnce, [&](int done) {
        session.showProgress(done);
        if (done == 1) session.busyCursor();  // identified, as the read does
    });
    session.normalCursor();
    if (!radio.result.ok()) ui().message(FailureText(*this, radio.result));
    session.finish();
    if (!radio.result.ok()) return;
    if (!radio.ok()) {
        ui().message(radio.contentsError);
        return;
    }

    // The radio's image is kept like any other read of it.
    const QString historyProblem = KeepHistoryCopy(radio.image, false);
    const HistoryTexts &h = historyTexts;
    const QStringList lines = DifferenceLines(radio.contents, held, h.compareRadio, h.compareWindow);
    if (lines.isEmpty()) {
        ui().message(h.compareSame);
    } else {
        // Each difference is a heading line followed by its two indented sides.
        const int count = int(std::count_if(lines.begin(), lines.end(),
                                            [](const QString &l) { return !l.startsWith(QLatin1Char(' ')); }));
        ui().showReport(h.compareTitle, h.compareDifferent.arg(count) + QStringLiteral("\n\n") +
                                            lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    }
    if (!historyProblem.isEmpty()) ui().message(historyProblem);
}

// ---------------------------------------------------------------------------------------------
// Port dialog

void TForm1::nCommClick() {
    if (transferRunning()) return;
    const QList<PortInfo> infos = ListPortInfos(portSystem);
    PortRequest request;
    request.title = PortTitleText;
    request.current = PortName();
    QStringList devices;
    for (const PortInfo &info : infos) {
        request.ports << info.name;
        request.descriptions << PortShortDescription(info, portTexts.description);
        request.details << PortLongDescription(info, portTexts.description, QStringLiteral("\n"));
        devices << info.device;
        // A cable kept by its stable name is offered under the name the list gives it today.
        if (!info.stableName.isEmpty() && info.stableName == PortName()) request.current = info.name;
    }
    request.okText = sbtOk->text();
    request.cancelText = sbtCancel->text();
    request.findText = portTexts.find;
    request.find = [devices, ports = request.ports, texts = portTexts] {
        return FindRadioOn(devices, ports, texts.probe, texts.findNone, texts.findOne, texts.findMany);
    };
    const std::optional<QString> choice = ui().choosePort(request);
    if (!choice) return;

    // Only a port the serial control can reach is taken; anything else keeps the current one.
    // A USB cable is kept by its stable name, so it is found again in any socket.
    QString name = *choice;
    for (const PortInfo &info : infos)
        if (info.name == name) name = PortNameToKeep(info);
    if (name.isEmpty()) {
        ui().message(languageChinese() ? QString::fromUtf8("未选择串口，串口设置未改变。")
                                       : QStringLiteral("No port was selected; the port setting is unchanged."));
        return;
    }
    if (!IsValidPortName(name)) {
        ui().message(languageChinese()
                         ? QString::fromUtf8("“%1”不是串口名（应为 COM 加数字或设备路径），串口设置未改变。").arg(name)
                         : QStringLiteral("\"%1\" is not a serial port name (COM and a number, or a device path); "
                                          "the port setting is unchanged.")
                               .arg(name));
        return;
    }

    SetPortName(name);
    IniFile ini(systemIniPath());
    ini.WriteString(QStringLiteral("sys"), QStringLiteral("com"), name);
    // The port is in use for this run either way; the user learns that it will not be kept.
    const SaveOutcome saved = ini.save(systemIniPath());
    if (!saved)
        ui().message((languageChinese()
                          ? QString::fromUtf8("无法写入设置文件 system.ini（%1），下次启动时不会保留串口设置。")
                          : QStringLiteral("Could not write system.ini (%1); the port is not kept for the next start."))
                         .arg(saved.reason));
}

void TForm1::BindLinkEvents() {
    for (QAction *a : {nRead, toolRead})
        connect(a, &QAction::triggered, this, [this] { RunCommand(*this, [this] { nReadClick(); }); });
    for (QAction *a : {nWrite, toolWrite})
        connect(a, &QAction::triggered, this, [this] { RunCommand(*this, [this] { nWriteClick(); }); });
    connect(nComm, &QAction::triggered, this, [this] { RunCommand(*this, [this] { nCommClick(); }); });
}
