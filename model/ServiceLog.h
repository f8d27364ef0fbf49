#pragma once
// "service.log" in the data folder: plain text, one line appended per message, never truncated.
// A line is "[%d-%02d-%02d  %02d:%02d:%02d]\t\t%s\r\n" of the local date and time (-1 for each part
// when the clock cannot be read) and the message.

#include <string>

// Appends one line with the message to "service.log" of the data folder (model/DataFolderUse.h
// DataFolderPath). An empty message opens (creates) the file and writes nothing. True when the file
// was opened and the line, if any, fully written.
// A line logged before the start chose the data folder (dvnsvc given no folder as root, say) never
// chooses or makes a folder: it has no log to go to, so it goes to standard error as
// "program: message" (the name EchoServiceLogWhenUnwritable gave, else the name the program was
// started by), unless echo is No, and false is returned.
// echo: whether the message goes to standard error when the log cannot be written
// (EchoServiceLogWhenUnwritable) or before the folder is chosen; No for one the caller says there
// itself.
enum class LogEcho { WhenUnwritable, No };
bool WriteServiceLog(const std::string& message, LogEcho echo = LogEcho::WhenUnwritable);

// From now on (dvnsvc, whose standard error the journal keeps): when "service.log" cannot be opened
// or written (a FIFO or a link in its place, say, which is left alone), one line on standard error,
// "program: ...", says so once, and every message then goes there too, each as "program: message".
void EchoServiceLogWhenUnwritable(const char* program);
