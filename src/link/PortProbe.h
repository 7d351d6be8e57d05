#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Looking for the radio without touching it: each port is opened as a read would open it
// (exclusive lock included, so a port another program holds is reported, never taken), sent the
// identification request that every read begins with, and given the link's reply waits. Nothing
// else is ever sent.
struct ProbeOutcome {
    enum class Kind {
        Found,             // a radio of this family named a known model
        NoAnswer,          // nothing came back within the reply waits
        Foreign,           // something answered, but not as a radio of this family
        Held,              // another program holds the port
        PermissionDenied,  // this user may not open it
        NoDevice,          // there is no device behind the name
        Failed,            // the port could not be opened for another reason (see reason)
    };
    QString port;
    Kind kind = Kind::NoAnswer;
    int model = -1;  // the model selector index (0 KT610U, 1 KT610P, 2 KT610V) when found
    QString reason;  // the open error, for the kinds that could not open the port
    QString group;   // PermissionDenied: the group owning the device, if known
};

// One port; takes at most the link's reply waits after opening.
ProbeOutcome ProbePort(const QString &port);

// Every port at the same time, each on its own thread, so the whole takes as long as the
// slowest port. The outcomes come in the order of the ports.
QList<ProbeOutcome> ProbePorts(const QStringList &ports);

// The ports that answered with a known model.
QList<ProbeOutcome> FoundRadios(const QList<ProbeOutcome> &outcomes);

// The words for the outcomes, in the interface's language.
struct ProbeTexts {
    QString found;  // %1: the model ("KT610U")
    QString noAnswer;
    QString foreign;
    QString held;
    QString permissionDenied;  // %1: the group owning the device
    QString noDevice;
    QString failed;  // %1: the reason
};
ProbeTexts EnglishProbeTexts();
QString ProbeOutcomeText(const ProbeOutcome &outcome, const ProbeTexts &texts);

// "KT610U", "KT610P", "KT610V"; "" for any other index.
QString ModelShortName(int model);
