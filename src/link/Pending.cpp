// Placeholder until the link lands; delete with it.
#include "app/Unit1.h"
// The reason is stored twice: as the std::runtime_error message, converted to a std::string so a
// catch of std::exception sees it through what(), and as the QString field reason_.
SerialError::SerialError(Kind kind, const QString &device, const QString &reason)
    : std::runtime_error(reason.toStdString()), kind_(kind), device_(device), reason_(reason) {}
TMSComm::~TMSComm() {}
void TMSComm::setCommPort(int port) { commPort_ = port; }
void TMSComm::setDevicePath(const QString &path) { devicePath_ = path; }
QString TMSComm::devicePath() const { return devicePath_; }
void TMSComm::setSettings(const QString &s) { settings_ = s; }
void TMSComm::setPortOpen(bool) {}
// The buffer counts read as 0 whatever the setters were given, Input returns an empty array and
// waitReadable reports false, so a reader polling this TMSComm sees no incoming bytes.
int TMSComm::InBufferCount() const { return 0; }
void TMSComm::setInBufferCount(int) {}
int TMSComm::OutBufferCount() const { return 0; }
void TMSComm::setOutBufferCount(int) {}
void TMSComm::Output(const QByteArray &) {}
QByteArray TMSComm::Input() { return {}; }
bool TMSComm::waitReadable(int) const { return false; }
bool TForm1::OpenPort() { return false; }
void TForm1::SendFrame(const QByteArray &) {}
bool TForm1::ReceiveReply(int, QByteArray &) { return false; }
void TForm1::nReadClick() {}
void TForm1::nWriteClick() {}
void TForm1::nCommClick() {}
void TForm1::BindLinkEvents() {}
