#include "model/BackupHistoryFile.h"
#include "model/DataFileFrame.h"
#include "model/DataFileKinds.h"
#include "model/ElementCounter.h"
#include "model/HistoryElements.h"
#include "model/KeptDataFiles.h"
#include "model/SavedTextBytes.h"
#include "model/ServerElements.h"
#include "model/SystemOptionsElements.h"
#include "model/TaskElements.h"
#include "model/TaskListFileFormat.h"
#include "model/TaskLogElements.h"
#include "model/TaskLogFiles.h"
#include "model/xml_string_writer.h"
#include "support/DataFiles.h"
#include "support/DataFolderTest.h"
#include "support/SampleTask.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// A data file of the kind holding body after VERSION, as text.
std::string FileText(const DataFileKind& kind, const std::string& body) {
    return std::string("<?xml version=\"1.0\"?>\n<") + kind.rootName + "><VERSION>4.1</VERSION>" + body +
           "</" + kind.rootName + ">";
}

std::string Repeated(const std::string& text, int times) {
    std::string all;
    all.reserve(text.size() * static_cast<std::size_t>(times));
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

// The elements below the root of the data file at path, VERSION included.
std::int64_t ElementsBelowRoot(const std::string& path, const DataFileKind& kind) {
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(testsupport::ReadDataFileText(path, kind.key).c_str()));
    return static_cast<std::int64_t>(document.child(kind.rootName).select_nodes(".//*").size());
}

// Reads the file at path as the kind says (its limit included) the way the kind's loader reads it,
// and, when it was read, saves what was read at `saved`.
using ReadAndSave =
    std::function<bool(const std::string& path, const DataFileKind& kind, const std::string& saved)>;

template <class Data>
ReadAndSave ReadAndSaveAs(std::function<void(ElementReader&, Data&)> read,
                          std::function<void(ElementWriter&, const Data&)> write) {
    return [read, write](const std::string& path, const DataFileKind& kind, const std::string& saved) {
        Data data{};
        if (!LoadDataFile(path, kind, [&](ElementReader& reader) { read(reader, data); }))
            return false;
        return SaveDataFile(saved, kind, [&](ElementWriter& writer) { write(writer, data); });
    };
}

template <class Item> ReadAndSave ItemsOf(const char* item) {
    return ReadAndSaveAs<std::vector<Item>>(
        [item](ElementReader& reader, std::vector<Item>& items) { reader.Items(item, items); },
        [item](ElementWriter& writer, const std::vector<Item>& items) { writer.Items(item, items); });
}

template <class Record> ReadAndSave RecordOfRoot() {
    return ReadAndSaveAs<Record>(
        [](ElementReader& reader, Record& record) { DescribeElements(reader, record); },
        [](ElementWriter& writer, const Record& record) { DescribeElements(writer, record); });
}

struct Shape {
    const char* name;
    DataFileKind kind;
    std::string body;
    ReadAndSave readAndSave;
};

std::vector<Shape> Shapes() {
    const std::string emptyEntry = "<BACKUP_HISTORY_INFO/>";
    return {
        {"no task", kTaskListFile, "", ItemsOf<CTaskItem>("TASK_ITEM")},
        {"empty tasks", kTaskListFile, Repeated("<TASK_ITEM/>", 3), ItemsOf<CTaskItem>("TASK_ITEM")},
        {"a task of unknown elements only", kTaskListFile,
         "<TASK_ITEM><NOT_A_FIELD/><NOT_A_FIELD/></TASK_ITEM>", ItemsOf<CTaskItem>("TASK_ITEM")},
        {"a full task and an empty one", kTaskListFile,
         TaskItemText(testsupport::SampleTask("sample")) + "<TASK_ITEM/>", ItemsOf<CTaskItem>("TASK_ITEM")},
        {"empty history", kBackupHistoryFile, "", RecordOfRoot<SBackupHistory>()},
        {"empty history entries", kBackupHistoryFile,
         "<ARRAY_BACKUP_HISTORY>" + Repeated(emptyEntry, 4) + "</ARRAY_BACKUP_HISTORY>",
         RecordOfRoot<SBackupHistory>()},
        {"history entries with files, an empty one skipped", kBackupHistoryFile,
         "<ARRAY_BACKUP_HISTORY><BACKUP_HISTORY_INFO><BACKUP_FILES><FILE>/b/a.sql</FILE><FILE></FILE>"
         "<FILE>/b/c.sql</FILE></BACKUP_FILES></BACKUP_HISTORY_INFO>" +
             emptyEntry + "</ARRAY_BACKUP_HISTORY>",
         RecordOfRoot<SBackupHistory>()},
        {"empty log lines", kTaskLogFile, Repeated("<TASK_LOG_ITEM/>", 5),
         ItemsOf<STaskLogItem>("TASK_LOG_ITEM")},
        {"log files", kTaskLogListFile,
         "<TASK_LOG_FILE><FILE_NAME>a.log</FILE_NAME></TASK_LOG_FILE><TASK_LOG_FILE/>",
         ItemsOf<STaskLogListItem>("TASK_LOG_FILE")},
        {"empty servers", kServerListFile, Repeated("<MYSQL_SERVER/>", 2),
         ItemsOf<SMySQLServer>("MYSQL_SERVER")},
        {"empty options", kSystemOptionsFile, "", RecordOfRoot<SSystemOptions>()},
    };
}

class DataFileLimits : public testsupport::DataFolderTest {};

} // namespace

// A read charges exactly the elements that the save of what it read writes back: a file is taken
// with a limit of that many elements and refused with one less, however few bytes named them. So
// what a read takes can always be written back within the limit, and a save's size follows the
// limit, not the shape of the file read.
TEST_F(DataFileLimits, AReadChargesExactlyWhatItsSaveWritesBack) {
    const std::string path = m_dir.File("read");
    const std::string saved = m_dir.File("saved");
    for (const Shape& shape : Shapes()) {
        SCOPED_TRACE(shape.name);
        testsupport::WriteDataFileText(path, FileText(shape.kind, shape.body), shape.kind.key);
        ASSERT_TRUE(shape.readAndSave(path, shape.kind, saved));
        const std::int64_t written = ElementsBelowRoot(saved, shape.kind);

        DataFileKind limited = shape.kind;
        limited.mostElements = written;
        EXPECT_TRUE(shape.readAndSave(path, limited, m_dir.File("again")));
        EXPECT_EQ(ElementsBelowRoot(m_dir.File("again"), shape.kind), written);
        limited.mostElements = written - 1;
        std::filesystem::remove(m_dir.File("again"));
        EXPECT_FALSE(shape.readAndSave(path, limited, m_dir.File("again")));
        EXPECT_FALSE(std::filesystem::exists(m_dir.File("again")));
    }
}

// Records made from elsewhere (the older files) are charged by the counter: it counts exactly what
// the writer writes.
TEST_F(DataFileLimits, TheCounterCountsWhatTheWriterWrites) {
    const auto written = [](const auto& record) {
        pugi::xml_document document;
        ElementWriter writer(document.append_child("ROOT"));
        DescribeElements(writer, record);
        return static_cast<std::int64_t>(document.child("ROOT").select_nodes(".//*").size());
    };
    SBackupHistory history;
    history.ARRAY_BACKUP_HISTORY.resize(2);
    history.ARRAY_BACKUP_HISTORY[1].BACKUP_FILES = {"/b/a.sql", "", "/b/c.sql"};
    CTaskItem task = testsupport::SampleTask("sample");
    task.SQL_SCRIPT_ARRAY.ARRAY_SQL_SCRIPT = {"SELECT 1", ""};
    EXPECT_EQ(ElementsOfRecord(task), written(task));
    EXPECT_EQ(ElementsOfRecord(history), written(history));
    EXPECT_EQ(ElementsOfRecord(SMySQLServer{}), written(SMySQLServer{}));
    EXPECT_EQ(ElementsOfRecord(SSystemOptions{}), written(SSystemOptions{}));
    EXPECT_EQ(ElementsOfRecord(STaskLogItem{}), written(STaskLogItem{}));
    EXPECT_EQ(ElementsOfRecord(STaskLogListItem{}), written(STaskLogListItem{}));
}

// Texts are charged by the bytes the writer writes for them: every byte value, alone and among
// others, counts as pugixml escapes it.
TEST_F(DataFileLimits, TheTextBytesAreWhatTheWriterWrites) {
    const auto written = [](const std::string& text) {
        pugi::xml_document document;
        document.append_child("A").text().set(text.c_str());
        xml_string_writer out;
        document.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_auto);
        return static_cast<std::int64_t>(out.result.size() - std::string("<A></A>").size());
    };
    std::string all;
    for (int byte = 1; byte < 256; ++byte) {
        const std::string text(1, static_cast<char>(byte));
        EXPECT_EQ(SavedTextBytes(text), written(text)) << byte;
        all += text;
    }
    EXPECT_EQ(SavedTextBytes(all), written(all));
}

// More tags than a file within the limit holds are refused before the text is parsed.
TEST_F(DataFileLimits, MoreTagsThanTheLimitAllowsAreRefusedUnparsed) {
    const std::string path = m_dir.File("tags");
    DataFileKind limited = kTaskLogFile;
    limited.mostElements = 10;
    // A file within ten elements has 23 tags at most, the root's and the declaration's included:
    // comments fill the file up to that, and one element more is refused before anything is read.
    const std::string oneLine = "<TASK_LOG_ITEM><TYPE>1</TYPE></TASK_LOG_ITEM>";
    testsupport::WriteDataFileText(path, FileText(limited, "") + Repeated("<!-- -->", 18), limited.key);
    pugi::xml_document document;
    EXPECT_TRUE(ReadDataDocument(path, limited, document));
    testsupport::WriteDataFileText(path, FileText(limited, oneLine) + Repeated("<!-- -->", 18), limited.key);
    EXPECT_FALSE(ReadDataDocument(path, limited, document));
}

// Attributes cost the parser's tree as elements do, and are charged as elements before the text is
// parsed: however they are hidden, a file of few tags and many attributes is refused unparsed. An
// '=' that makes no attribute (in a text, a comment or the declaration) costs nothing.
TEST_F(DataFileLimits, AttributesAreChargedAsElementsBeforeTheTextIsParsed) {
    DataFileKind limited = kTaskLogFile;
    limited.mostElements = 10;
    // Within ten elements a file holds 23 tags, or as many tags and attributes at two tags each: the
    // file's own five tags and one more leave room for eight attributes, not nine.
    const auto element = [](const std::string& before, int attributes) {
        return before + "<TASK_LOG_ITEM" + Repeated(" a=\"\"", attributes) + "/>";
    };
    struct Case {
        const char* name;
        std::string body;
        bool read;
    };
    const Case cases[] = {
        {"eight attributes", element("", 8), true},
        {"nine attributes", element("", 9), false},
        {"a value holding '>' hides none",
         element("", 1) + "<TASK_LOG_ITEM x=\">\"" + Repeated(" a=''", 8) + "/>", false},
        {"a comment holding a quote hides none", element("<!-- \" -->", 9), false},
        {"an instruction holding a quote hides none", element("<?note ' ?>", 9), false},
        {"'=' in a text, a comment and a CDATA section",
         "<TASK_LOG_ITEM><INFORMATION>" + Repeated("a=\"\"", 40) +
             "</INFORMATION></TASK_LOG_ITEM><!-- a=\"\" --><![CDATA[ a=\"\" ]]>",
         true},
    };
    const std::string path = m_dir.File("attributes");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::WriteDataFileText(path, FileText(limited, c.body), limited.key);
        pugi::xml_document document;
        EXPECT_EQ(static_cast<bool>(ReadDataDocument(path, limited, document)), c.read);
    }
}

// The files members of a shared data folder could write to crash the runners, at the kinds' own
// limits: each is refused as an unreadable file is (noted, so that it is kept aside before a save
// over it), and what was in memory stays.
TEST_F(DataFileLimits, FilesOverTheirLimitAreRefusedAndKeptAsideAsUnreadableOnes) {
    struct Case {
        const char* name;
        std::string path;
        const DataFileKind& kind;
        std::string body;
        std::function<int()> load;
    };
    std::vector<CTaskItem> tasks(1);
    SBackupHistory history;
    history.SUM_HISTORY = 7;
    std::vector<STaskLogItem> lines(2);
    std::vector<STaskLogListItem> logFiles(3);
    const Case cases[] = {
        {"100,000 empty tasks (1.4 MB, saved as 565 MB before)", m_dir.File("tasks_pro.tsk"), kTaskListFile,
         Repeated("<TASK_ITEM/>", 100'000),
         [&] { return ReadTaskListFile(m_dir.File("tasks_pro.tsk"), tasks) ? 1 : 0; }},
        {"160,000 empty history entries", m_dir.File("History/h.his"), kBackupHistoryFile,
         "<ARRAY_BACKUP_HISTORY>" + Repeated("<BACKUP_HISTORY_INFO/>", 160'000) + "</ARRAY_BACKUP_HISTORY>",
         [&] { return LoadBackupHistory("h.his", history); }},
        {"100,001 empty log files", m_dir.File("Logs/l.log.list"), kTaskLogListFile,
         Repeated("<TASK_LOG_FILE/>", 100'001), [&] { return LoadTaskLogList("l.log.list", logFiles); }},
        {"100,001 empty log lines", m_dir.File("Logs/l.log"), kTaskLogFile,
         Repeated("<TASK_LOG_ITEM/>", 100'001), [&] { return ReadTaskLogFile("l.log", lines); }},
        {"a log file entry of 1,000,000 attributes (5 MB, a tree of 40 MB)", m_dir.File("Logs/a.log.list"),
         kTaskLogListFile, "<TASK_LOG_FILE" + Repeated(" a=\"\"", 1'000'000) + "/>",
         [&] { return LoadTaskLogList("a.log.list", logFiles); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::create_directories(std::filesystem::path(c.path).parent_path());
        testsupport::WriteDataFileText(c.path, FileText(c.kind, c.body), c.kind.key);
        EXPECT_EQ(c.load(), 0);
    }
    EXPECT_EQ(tasks.size(), 1u);
    EXPECT_EQ(history.SUM_HISTORY, 7);
    EXPECT_EQ(logFiles.size(), 3u);
    EXPECT_EQ(lines.size(), 2u);
    // The history and the log list are noted; a save over them moves their originals aside first.
    for (const std::string& path :
         {m_dir.File("History/h.his"), m_dir.File("Logs/l.log.list"), m_dir.File("Logs/a.log.list")}) {
        EXPECT_TRUE(IsUnreadDataFile(path)) << path;
        std::string keptAs;
        EXPECT_TRUE(MoveUnreadFileAside(path, &keptAs));
        EXPECT_EQ(keptAs, path + ".bak");
    }
}

// A text is charged by the bytes its save writes, escaped: a file well within the largest size read
// whose texts of '&' (written back as "&amp;"), '>' or control characters would write back more than
// that is refused, as a file over its limit is.
TEST_F(DataFileLimits, TextsAreChargedByTheBytesTheirSaveWritesBack) {
    struct Place {
        const char* name;
        DataFileKind kind;
        std::function<std::string(const std::string&)> body;
        ReadAndSave readAndSave;
    };
    const Place places[] = {
        {"a task's description", kTaskListFile,
         [](const std::string& text) {
             return "<TASK_ITEM><TASK_DESCRIPTION>" + text + "</TASK_DESCRIPTION></TASK_ITEM>";
         },
         ItemsOf<CTaskItem>("TASK_ITEM")},
        {"a log line", kTaskLogFile,
         [](const std::string& text) {
             return "<TASK_LOG_ITEM><INFORMATION>" + text + "</INFORMATION></TASK_LOG_ITEM>";
         },
         ItemsOf<STaskLogItem>("TASK_LOG_ITEM")},
        {"a history entry's file", kBackupHistoryFile,
         [](const std::string& text) {
             return "<ARRAY_BACKUP_HISTORY><BACKUP_HISTORY_INFO><BACKUP_FILES><FILE>" + text +
                    "</FILE></BACKUP_FILES></BACKUP_HISTORY_INFO></ARRAY_BACKUP_HISTORY>";
         },
         RecordOfRoot<SBackupHistory>()},
    };
    struct Text {
        const char* name;
        std::string text;
        bool read;
    };
    const Text texts[] = {
        {"2,000 '&' write 10,000 bytes", std::string(2'000, '&'), true},
        {"8,000 plain bytes write 8,000", std::string(8'000, 'a'), true},
        {"5,000 '&' write 25,000 bytes", std::string(5'000, '&'), false},
        {"6,000 '>' write 24,000 bytes", std::string(6'000, '>'), false},
        {"5,000 control characters write 25,000 bytes", std::string(5'000, '\x01'), false},
    };
    const std::string path = m_dir.File("texts");
    const std::string saved = m_dir.File("saved");
    for (const Place& place : places) {
        for (const Text& t : texts) {
            SCOPED_TRACE(std::string(place.name) + ": " + t.name);
            DataFileKind limited = place.kind;
            limited.mostBytes = 20'000;
            testsupport::WriteDataFileText(path, FileText(limited, place.body(t.text)), limited.key);
            ASSERT_LT(std::filesystem::file_size(path), 10'000u);
            EXPECT_EQ(place.readAndSave(path, limited, saved), t.read);
        }
    }
}

// One text of a task list holds at most what a task's field holds (kMostTaskTextBytes, as its save
// writes it), however far the file is within its size: a list read is one the program writes back
// within the time of a stop. The texts of the other kinds are bound by their file alone.
TEST_F(DataFileLimits, ATaskListTextHoldsNoMoreThanATasksField) {
    const std::string path = m_dir.File("tasks");
    const std::string saved = m_dir.File("saved");
    const auto name = [](std::int64_t bytes) {
        return "<TASK_ITEM><TASK_NAME>" + std::string(static_cast<std::size_t>(bytes), 'n') +
               "</TASK_NAME></TASK_ITEM>";
    };
    const std::pair<std::int64_t, bool> sizes[] = {{kMostTaskTextBytes, true},
                                                   {kMostTaskTextBytes + 1, false}};
    for (const auto& [bytes, read] : sizes) {
        SCOPED_TRACE(bytes);
        testsupport::WriteDataFileText(path, FileText(kTaskListFile, name(bytes)), kTaskListFile.key);
        EXPECT_EQ(ItemsOf<CTaskItem>("TASK_ITEM")(path, kTaskListFile, saved), read);
    }
    // "&" writes back five bytes: a fifth of the bound is all a text of them may hold.
    testsupport::WriteDataFileText(
        path,
        FileText(kTaskListFile, "<TASK_ITEM><TASK_NAME>" +
                                    std::string(static_cast<std::size_t>(kMostTaskTextBytes / 5 + 1), '&') +
                                    "</TASK_NAME></TASK_ITEM>"),
        kTaskListFile.key);
    EXPECT_FALSE(ItemsOf<CTaskItem>("TASK_ITEM")(path, kTaskListFile, saved));
    const std::string history = "<ARRAY_BACKUP_HISTORY><BACKUP_HISTORY_INFO><BACKUP_FILES><FILE>" +
                                std::string(static_cast<std::size_t>(kMostTaskTextBytes + 1), 'f') +
                                "</FILE></BACKUP_FILES></BACKUP_HISTORY_INFO></ARRAY_BACKUP_HISTORY>";
    testsupport::WriteDataFileText(path, FileText(kBackupHistoryFile, history), kBackupHistoryFile.key);
    EXPECT_TRUE(RecordOfRoot<SBackupHistory>()(path, kBackupHistoryFile, saved));
}

// A save never replaces a file with one its reader refuses by size: it fails and the old file stays.
TEST_F(DataFileLimits, ASaveLargerThanItsReaderTakesFailsAndKeepsTheOldFile) {
    const std::string path = m_dir.File("lines");
    const auto save = [&](const DataFileKind& kind, const std::string& information, std::uint64_t* size) {
        std::vector<STaskLogItem> lines(1);
        lines[0].INFORMATION = information;
        return SaveDataFile(
            path, kind, [&](ElementWriter& writer) { writer.Items("TASK_LOG_ITEM", lines); }, size);
    };
    DataFileKind limited = kTaskLogFile;
    std::uint64_t size = 0;
    ASSERT_TRUE(save(limited, std::string(100, 'a'), &size));
    limited.mostBytes = static_cast<std::int64_t>(size);
    ASSERT_TRUE(save(limited, std::string(100, 'b'), nullptr));
    const std::string old = testsupport::ReadDataFileText(path, limited.key);
    pugi::xml_document document;
    EXPECT_TRUE(ReadDataDocument(path, limited, document));

    EXPECT_FALSE(save(limited, std::string(101, 'c'), nullptr));
    EXPECT_EQ(testsupport::ReadDataFileText(path, limited.key), old);
    limited.mostBytes -= 1;
    EXPECT_FALSE(save(limited, std::string(100, 'd'), nullptr));
    EXPECT_EQ(testsupport::ReadDataFileText(path, limited.key), old);
    EXPECT_FALSE(ReadDataDocument(path, limited, document));
}
