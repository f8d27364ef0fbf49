/*
 * Builds the text of an application desktop entry, quoting and escaping the program path for its
 * Exec line.
 */
#include "platform/desktop/DesktopEntry.h"

namespace platform::ui {

QString DesktopExecArgument(const QString& argument) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    // An empty argument is quoted, so that it stays an argument.
    bool quote = argument.isEmpty();
    for (QChar c : argument)
        quote = quote || reserved.contains(c);
    QString exec;
    for (QChar c : argument) {
        // "%" is doubled whether or not quotes are needed: "100%" gives "100%%" and stays
        // unquoted, since '%' is not in the reserved set.
        if (c == u'%')
            exec += QStringLiteral("%%");
        else if (quote && (c == u'"' || c == u'`' || c == u'$' || c == u'\\'))
            exec += QStringLiteral("\\") + c;
        else
            exec += c;
    }
    if (quote)
        exec = QChar(u'"') + exec + QChar(u'"');
    // For a\b c: quoting gives "a\\b c", and doubling every backslash gives "a\\\\b c".
    exec.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
    return exec;
}

QString ApplicationDesktopEntry(const QString& name, const QString& comment, const QString& program,
                                const QString& icon) {
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=%1\n"
                          "Comment=%2\n"
                          "Exec=%3\n"
                          "Icon=%4\n"
                          "Terminal=false\n")
        .arg(name, comment, DesktopExecArgument(program), icon);
}

} // namespace platform::ui
