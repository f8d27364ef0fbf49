#pragma once
// The wording of a copy run's log lines. The backups and the restores onto another server or
// database say the same things in their own words; everything else they log is common. (The line
// after the source connection also differs between a server and a database copy: SCopyForm.)
//
// A text ending in a blank is followed by the object's name and "..."; the others stand as they are.

struct SCopyLogTexts {
    const char* tablespaces;
    const char* tablespacesFailed; // "%s" is the source's error text
    const char* database;
    const char* createDatabase;
    const char* tableStructure;
    const char* tableRows;
    const char* triggers;
    const char* viewStandIn;
    const char* view;
    const char* functions;
    const char* procedures;
    const char* events;
};

// The backups onto another server or database (types 2 and 3).
inline constexpr SCopyLogTexts kBackupCopyTexts{
    "Backing up the tablespaces of the selected databases...",
    "Failed! Error: %s when trying to back up tablespaces.",
    "Backing up the database ",
    "Backing up the structure of the database...",
    "Backing up the structure of the table ",
    "Backing up the records of the table ",
    "Backing up the triggers of the table ",
    "Backing up the temporary view ",
    "Backing up the view ",
    "Backing up the functions...",
    "Backing up the stored procedures...",
    "Backing up the events...",
};

// The restores from another server or database (types 7 and 8).
inline constexpr SCopyLogTexts kRestoreCopyTexts{
    "Restoring the tablespaces of the selected databases...",
    "Failed! Error: %s when trying to restore tablespaces.",
    "Restoring the database ",
    "Restoring the structure of the database...",
    "Restoring the structure of the table ",
    "Restoring the records of the table ",
    "Restoring the triggers of the table ",
    "Restoring the temporary view ",
    "Restoring the view ",
    "Restoring the functions...",
    "Restoring the stored procedures...",
    "Restoring the events...",
};
