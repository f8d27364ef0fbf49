/*
 * Drives the systemd unit through systemctl commands run by the given CommandRunner, adding --user
 * for the user scope. Query runs `systemctl show` for three properties, and ParseSystemdStatus
 * turns them into a ServiceStatus. The actions go through RunVerbs and RunSystemctl, which stop at
 * the first failing verb and turn a failed command into a message. Install and Remove write or
 * delete the unit file themselves and then run daemon-reload.
 */
#include "platform/desktop/SystemdServiceControl.h"

#include "platform/ServiceInstallFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStandardPaths>

#include <unistd.h>

namespace platform::ui {

namespace {

ServiceState StateOf(const QString& active) {
    // Maps the values of ActiveState; reloading counts as running, and any other value, including
    // the empty one of a missing property, is Unknown.
    static const QHash<QString, ServiceState> states = {
        {QStringLiteral("active"), ServiceState::Running},
        {QStringLiteral("reloading"), ServiceState::Running},
        {QStringLiteral("activating"), ServiceState::Starting},
        {QStringLiteral("deactivating"), ServiceState::Stopping},
        {QStringLiteral("failed"), ServiceState::Failed},
        {QStringLiteral("inactive"), ServiceState::Stopped},
    };
    return states.value(active, ServiceState::Unknown);
}

ServiceStartType StartTypeOf(const QString& unitFileState) {
    // The prefix checks also catch the runtime forms: "enabled-runtime" is Automatic and
    // "masked-runtime" is Disabled, while "disabled", "static" and anything else read as Manual.
    if (unitFileState.startsWith(QLatin1String("enabled")) || unitFileState == QLatin1String("linked"))
        return ServiceStartType::Automatic;
    if (unitFileState.startsWith(QLatin1String("masked")))
        return ServiceStartType::Disabled;
    return ServiceStartType::Manual;
}

QString FailureText(const CommandResult& result) {
    // A command that never started has no stderr of its own, so the runner's text, if any, is used
    // as it stands.
    if (!result.started)
        return result.errors.isEmpty()
                   ? QCoreApplication::translate("SystemdServiceControl", "systemctl could not be started.")
                   : result.errors;
    const QString text = result.errors.trimmed();
    // A started command with empty stderr still needs a message, so its exit code is named, as in
    // "systemctl ended with code 5."
    return text.isEmpty()
               ? QCoreApplication::translate("SystemdServiceControl", "systemctl ended with code %1.")
                     .arg(result.exitCode)
               : text;
}

} // namespace

ServiceStatus ParseSystemdStatus(const QString& showOutput) {
    QHash<QString, QString> values;
    for (const QString& line : showOutput.split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype equals = line.indexOf(u'=');
        // equals > 0 skips lines without '=' and lines with an empty key; only the first '='
        // splits, so a value may hold more of them. Example: "ActiveState=active" stores "active"
        // under "ActiveState".
        if (equals > 0)
            values.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    ServiceStatus status;
    const QString load = values.value(QStringLiteral("LoadState"));
    // For a unit systemd does not know, state and start type are not read, and the start type
    // keeps its default, Manual.
    if (load == QLatin1String("not-found")) {
        status.state = ServiceState::NotInstalled;
        return status;
    }
    status.state = StateOf(values.value(QStringLiteral("ActiveState")));
    // A masked unit is Disabled whatever UnitFileState says.
    status.startType = load == QLatin1String("masked")
                           ? ServiceStartType::Disabled
                           : StartTypeOf(values.value(QStringLiteral("UnitFileState")));
    if (status.state == ServiceState::Unknown)
        status.error =
            QCoreApplication::translate("SystemdServiceControl", "systemd reports no known state for %1.")
                .arg(QLatin1String(SystemdServiceControl::kUnitName));
    return status;
}

SystemdServiceControl::Scope SystemdServiceControl::DefaultScope() {
    // An effective user id of 0 is root.
    return geteuid() == 0 ? Scope::System : Scope::User;
}

QString SystemdServiceControl::DefaultUnitFolder(Scope scope) {
    if (scope == Scope::System)
        return QStringLiteral("/usr/local/lib/systemd/system");
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/systemd/user");
}

QString SystemdServiceControl::UnitFileText(const QString& program, Scope scope) {
    return QString::fromStdString(platform::ServiceUnitText(
        program.toStdString(), scope == Scope::System ? ServiceUnitScope::System : ServiceUnitScope::User));
}

SystemdServiceControl::SystemdServiceControl(CommandRunner& runner, Scope scope, QString unitFolder)
    : m_runner(runner), m_scope(scope), m_unitFolder(std::move(unitFolder)) {}

SystemdServiceControl::SystemdServiceControl(CommandRunner& runner, Scope scope)
    : SystemdServiceControl(runner, scope, DefaultUnitFolder(scope)) {}

QString SystemdServiceControl::UnitFilePath() const {
    return m_unitFolder + QChar(u'/') + QLatin1String(kUnitName);
}

QStringList SystemdServiceControl::Systemctl(const QStringList& arguments) const {
    QStringList argv{QStringLiteral("systemctl")};
    if (m_scope == Scope::User)
        argv << QStringLiteral("--user");
    // For the user scope this gives, for example, systemctl --user start dvnsvc.service.
    return argv + arguments;
}

ServiceActionResult SystemdServiceControl::RunSystemctl(const QStringList& arguments) {
    const CommandResult result = m_runner.Run(Systemctl(arguments));
    return result.Succeeded() ? ServiceActionResult{true, {}}
                              : ServiceActionResult{false, FailureText(result)};
}

ServiceActionResult SystemdServiceControl::RunVerbs(std::initializer_list<const char*> verbs) {
    // Starts as success, so an empty list of verbs succeeds without running anything.
    ServiceActionResult result{true, {}};
    for (const char* verb : verbs) {
        result = RunSystemctl({QLatin1String(verb), QLatin1String(kUnitName)});
        if (!result.ok)
            break;
    }
    return result;
}

ServiceStatus SystemdServiceControl::Query() {
    const CommandResult result =
        m_runner.Run(Systemctl({QStringLiteral("show"), QLatin1String(kUnitName),
                                QStringLiteral("--property=LoadState,ActiveState,UnitFileState")}));
    if (!result.Succeeded()) {
        // The state stays Unknown, with the failure text as its error.
        ServiceStatus status;
        status.error = FailureText(result);
        return status;
    }
    return ParseSystemdStatus(result.output);
}

ServiceActionResult SystemdServiceControl::Install(const QString& program) {
    const QString path = UnitFilePath();
    if (!QDir().mkpath(m_unitFolder))
        return {false,
                QCoreApplication::translate("SystemdServiceControl", "The folder %1 cannot be created.")
                    .arg(m_unitFolder)};
    // QSaveFile writes to a temporary file and replaces the unit file only on commit, so a failed
    // write leaves any earlier unit file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(UnitFileText(program, m_scope).toUtf8()) < 0 ||
        !file.commit())
        return {false,
                QCoreApplication::translate("SystemdServiceControl", "The unit file %1 cannot be written.")
                    .arg(path)};
    // systemd sees a new or changed unit file only after daemon-reload.
    return RunSystemctl({QStringLiteral("daemon-reload")});
}

ServiceActionResult SystemdServiceControl::Remove() {
    const QString path = UnitFilePath();
    if (!QFile::exists(path))
        return {false,
                QCoreApplication::translate("SystemdServiceControl", "The service is not installed in %1.")
                    .arg(m_unitFolder)};
    // Stopping, disabling and unmasking fail harmlessly when there is nothing to undo.
    RunVerbs({"stop"});
    // Each verb runs in a call of its own and its result is dropped, so a failing stop does not
    // keep disable and unmask from running.
    RunVerbs({"disable"});
    RunVerbs({"unmask"});
    // The file goes only after the three commands; the daemon-reload below then makes systemd
    // reread its units without it.
    if (!QFile::remove(path))
        return {false,
                QCoreApplication::translate("SystemdServiceControl", "The unit file %1 cannot be removed.")
                    .arg(path)};
    return RunSystemctl({QStringLiteral("daemon-reload")});
}

ServiceActionResult SystemdServiceControl::Start() {
    return RunVerbs({"start"});
}
ServiceActionResult SystemdServiceControl::Stop() {
    return RunVerbs({"stop"});
}
ServiceActionResult SystemdServiceControl::Restart() {
    return RunVerbs({"restart"});
}

ServiceActionResult SystemdServiceControl::SetStartType(ServiceStartType type) {
    switch (type) {
    case ServiceStartType::Automatic:
        // Unmask comes first because systemctl refuses to enable a masked unit.
        return RunVerbs({"unmask", "enable"});
    case ServiceStartType::Manual:
        return RunVerbs({"unmask", "disable"});
    case ServiceStartType::Disabled:
        RunVerbs({"disable"}); // a masked unit may refuse it; masking is what counts
        return RunVerbs({"mask"});
    }
    // Reached only for a value outside the three enumerators.
    return {false, {}};
}

} // namespace platform::ui
