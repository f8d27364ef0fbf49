#pragma once
// "service.log" in the data folder: plain text, one line appended per message, never truncated.
// A line is "[%d-%02d-%02d  %02d:%02d:%02d]\t\t%s\r\n" of the local date and time (-1 for each part
// when the clock cannot be read) and the message.

#include <string>

// Appends one line with the message. When g_strDataFolder is empty it is settled first: the text of
// "appdata.ini" in the program folder (up to its first zero byte), or the program folder when that
// gives nothing, with "Vantorel Software/MySQL/Dorvane/" appended; those folders and the data
// folder's "Data" and "Logs" are created (private to the user). An empty message opens (creates)
// the file and writes nothing. True when the file was opened and the line, if any, fully written.
// echo: whether the message goes to standard error when the log cannot be written
// (EchoServiceLogWhenUnwritable); No for one the caller says there itself.
enum class LogEcho { WhenUnwritable, No };
bool WriteServiceLog(const std::string& message, LogEcho echo = LogEcho::WhenUnwritable);

// From now on (dvnsvc, whose standard error the journal keeps): when "service.log" cannot be opened
// or written (a FIFO or a link in its place, say, which is left alone), one line on standard error,
// "program: ...", says so once, and every message then goes there too, each as "program: message".
void EchoServiceLogWhenUnwritable(const char* program);
