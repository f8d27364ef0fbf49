/*
 * Builds, as strings only, the text of the service's systemd unit and of the sysusers.d entry of
 * its account; nothing is written to disk here. ServiceUnitText gives both scopes the same restart
 * policy, stop timeout and umask. Only the system scope gets the network ordering, the User= and
 * Group= lines naming the service account, and the kernel-protection settings. The program path
 * goes through SystemdArgument, so systemd reads it as one argument and expands nothing in it.
 */
#include "platform/ServiceInstallFiles.h"

#include "platform/ServiceAccount.h"

namespace platform {

namespace {

// An ExecStart= argument: quoted when it holds blanks, quotes or backslashes; '%' and '$' are
// doubled so that systemd expands nothing.
std::string SystemdArgument(const std::string& argument) {
    std::string escaped;
    bool quote = false;
    for (const char c : argument) {
        // '%' and '$' are written twice: "/opt/a b/100%" becomes "/opt/a b/100%%", and its blank
        // then has the whole wrapped in double quotes.
        if (c == '%' || c == '$')
            escaped += c;
        // A single quote only forces the double quotes; inside them it needs no backslash.
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' || c == '\'')
            quote = true;
        // These two get a backslash and force quoting, so a\b becomes "a\\b".
        if (c == '"' || c == '\\') {
            quote = true;
            escaped += '\\';
        }
        escaped += c;
    }
    // An argument with none of these characters, such as /usr/bin/dvnsvc, stays bare.
    return quote ? '"' + escaped + '"' : escaped;
}

} // namespace

std::string ServiceUnitText(const std::string& program, ServiceUnitScope scope) {
    const bool system = scope == ServiceUnitScope::System;
    const std::string account = kServiceAccountName;
    std::string text = "[Unit]\n"
                       "Description=Dorvane Service: runs the scheduled backup tasks without a desktop\n";
    if (system)
        text += "After=network-online.target mariadb.service mysql.service\n"
                "Wants=network-online.target\n";
    text += "# Started again as often as it ends in a way a new start may mend (Restart= below), 30 s\n"
            "# apart: a limit on starts would stop it for good, and the tasks with it, while another\n"
            "# program holds a data file for minutes.\n"
            "StartLimitIntervalSec=0\n"
            "\n"
            "[Service]\n"
            "Type=simple\n"
            "ExecStart=" +
            SystemdArgument(program) + "\n";
    if (system)
        text += "# The tasks of all users run as the service's own account, never as root: the data\n"
                "# folder of all users belongs to its group.\n"
                "User=" +
                account + "\nGroup=" + account + "\n";
    text += "KillSignal=SIGTERM\n"
            "# Each task gets about 3 s to stop; the list is saved afterwards.\n"
            "TimeoutStopSec=60\n"
            "UMask=0077\n"
            "# A crash or a kill (the out-of-memory killer's too) starts it again, and so does 4, a data\n"
            "# file another program held open. A refusal does not, as starting again would not mend it:\n"
            "# 1 a data folder or task list it cannot use, 2 a wrong command line, 3 another runner that\n"
            "# runs the tasks of the data folder.\n"
            "Restart=on-failure\n"
            "RestartSec=30s\n"
            "RestartPreventExitStatus=1 2 3\n"
            "NoNewPrivileges=yes\n";
    if (system)
        text += "# Out of reach: the kernel's settings, modules and log, the control groups, the host\n"
                "# name, new namespaces, real-time scheduling. The file system stays as it is: the\n"
                "# backup folders of the tasks may be anywhere.\n"
                "ProtectKernelTunables=yes\n"
                "ProtectKernelModules=yes\n"
                "ProtectKernelLogs=yes\n"
                "ProtectControlGroups=yes\n"
                "ProtectHostname=yes\n"
                "RestrictNamespaces=yes\n"
                "RestrictRealtime=yes\n"
                "LockPersonality=yes\n"
                "SystemCallArchitectures=native\n";
    text += "\n"
            "[Install]\n"
            "WantedBy=";
    // The system unit starts with the machine's multi-user boot; the user unit starts with the
    // user's default target.
    text += system ? "multi-user.target\n" : "default.target\n";
    return text;
}

std::string ServiceAccountEntryName() {
    return std::string(kServiceAccountName) + ".conf";
}

// In the sysusers.d line, "u" makes the user together with a group of the same name, and "-" as
// the ID lets the system choose the number.
std::string ServiceAccountEntryText() {
    return "# The account of the Dorvane Service (dvnsvc.service): the data folder of all users belongs\n"
           "# to its group, whose members share it.\n"
           "#Type Name ID GECOS Home Shell\n"
           "u " +
           std::string(kServiceAccountName) + " - \"Dorvane Service\" / -\n";
}

} // namespace platform
