#pragma once
// ServiceControl for the systemd unit "dvnsvc.service", through `systemctl` run with an
// argument vector: a system unit when the program runs as root, a user unit (systemctl --user)
// otherwise. Install writes the unit file where systemd looks for units the administrator or
// the user installed (/usr/local/lib/systemd/system, or $XDG_DATA_HOME/systemd/user), never
// where `systemctl mask` puts its link, so all three start types stay possible.
// Start types: Automatic = enabled, Manual = disabled (still startable), Disabled = masked.

#include "platform/desktop/CommandRunner.h"
#include "platform/desktop/ServiceControl.h"

#include <QStringList>

#include <initializer_list>

namespace platform::ui {

class SystemdServiceControl : public ServiceControl {
public:
    enum class Scope { System, User };
    static constexpr const char* kUnitName = "dvnsvc.service";

    // The scope of this process: System for root, User otherwise.
    static Scope DefaultScope();
    // Where Install puts the unit file for `scope`.
    static QString DefaultUnitFolder(Scope scope);
    // The unit file's text for a service that runs `program`: the one installing puts in place
    // (platform/ServiceInstallFiles.h), the system unit running it as the service account.
    static QString UnitFileText(const QString& program, Scope scope);

    SystemdServiceControl(CommandRunner& runner, Scope scope, QString unitFolder);
    explicit SystemdServiceControl(CommandRunner& runner, Scope scope = DefaultScope());

    QString UnitFilePath() const;
    ServiceStatus Query() override;
    ServiceActionResult Install(const QString& program) override;
    ServiceActionResult Remove() override;
    ServiceActionResult Start() override;
    ServiceActionResult Stop() override;
    ServiceActionResult Restart() override;
    ServiceActionResult SetStartType(ServiceStartType type) override;

private:
    QStringList Systemctl(const QStringList& arguments) const;
    ServiceActionResult RunSystemctl(const QStringList& arguments);
    // Runs the verbs on the unit one after the other, up to the first that fails.
    ServiceActionResult RunVerbs(std::initializer_list<const char*> verbs);

    CommandRunner& m_runner;
    Scope m_scope;
    QString m_unitFolder;
};

// The `systemctl show` text (Key=Value lines) as a status.
ServiceStatus ParseSystemdStatus(const QString& showOutput);

} // namespace platform::ui
