#pragma once
// The qualifier that names the dumped database in the definitions a dump writes. A dump file may be
// replayed into a database of another name, and a database copy writes into one: there a
// definition must act on the database it is created in, so the qualifier that can only name the
// dumped database goes ("shop.orders.id" becomes "orders.id"). A qualifier spelled like the
// database that may as well name a table or an alias of the definition ("crm.id" where crm is also
// a table) stays as the server gave it, since taking it off would change what the definition means:
// the run's log names the object that keeps it.

#include "mysql/SDumpSettings.h"
#include "mysql/SqlTokens.h"

#include <functional>
#include <string>
#include <string_view>

struct SQualifiersRemoved {
    std::string text;
    // A qualifier spelled like the database stayed, since it may name a table or an alias.
    bool keptAmbiguous = false;
    // The database's qualifier stayed before a call of a function named like a built-in one.
    bool keptBeforeBuiltIn = false;
    // The database's qualifier stayed where taking it off would change which routine is called:
    // before a routine of a package, or anywhere in a package's text.
    bool keptBeforeRoutine = false;
};

// How a text is read and what becomes of the qualifiers that must name the database.
struct SQualifierRules {
    SSqlQuoting quoting;  // of the SQL mode the text was written under
    bool trigger = false; // NEW and OLD are the rows of the trigger's table
    // The text of a package or a package body, whose own routines a call without the qualifier
    // could reach: each qualifier of the database stays, or becomes targetQualifier.
    bool packageText = false;
    // Whether the server has a built-in function of the name (in any letter case); none when empty.
    std::function<bool(std::string_view)> builtIn;
    // What stands instead of the database's qualifier, the dot included ("`copy`."), where taking
    // it off would change what is called: before a call of a stored function named like a built-in
    // one, before a routine of a package, in a package's text; "" keeps the qualifier.
    std::string targetQualifier;
};

// The text without the qualifiers that can only name the database. Names are read as the server
// reads them: outside string literals and comments, with blanks and comments allowed around the
// dot, the code inside "/*!...*/" as code, with the rules' quoting. A name qualified by the
// database goes to the database's level:
//  - the first of three names ("shop.orders.id"), or of a name and "*" after two ("shop.orders.*"),
//    unless the three call a routine of a package ("shop.pk.f(", "CALL shop.pk.p", a statement
//    "shop.pk.p;"): that qualifier stays, or becomes targetQualifier;
//  - the first of two before "(" (a stored function "shop.price(", a table "shop.orders (id)"),
//    unless the rules know the name as a function of the server's own ("shop.abs("), which the call
//    would reach without the qualifier: that qualifier stays, or becomes targetQualifier;
//  - the first of two where a statement names a table or routine: after JOIN, INTO (not after a
//    SELECT or FETCH, whose INTO takes variables, "INTO r.a" a row's field), TABLE, TABLES,
//    CALL, REFERENCES, TRIGGER, PROCEDURE, FUNCTION, EVENT, VIEW, UPDATE (not ON DUPLICATE KEY
//    UPDATE), a trigger's ON, FROM after a SELECT or DELETE of its parenthesis (not the FROM of
//    EXTRACT or TRIM), "(" right after such a FROM or a JOIN, and a sequence's place:
//    after NEXT VALUE FOR and PREVIOUS VALUE FOR, and right after NEXTVAL(, LASTVAL( and SETVAL(;
//  - the first of two otherwise ("shop.orders", "crm.id", "crm.*") only when no name of the text
//    that may be a table, view or alias is spelled like the database (any letter case): no name
//    standing alone, last of two or middle of three ("FROM crm", "AS crm", "other.crm"), nor the
//    first of two that names a table or a sequence ("TYPE OF crm.c", "crm.c%TYPE", "crm.NEXTVAL",
//    "crm.CURRVAL"), nor, in a trigger (rules.trigger), NEW or OLD.
// In a package's text (rules.packageText) no qualifier of the database goes: each stays, or becomes
// targetQualifier (a qualifier that may name a table or an alias stays as it is).
// Names after "@" (variables, the host of a definer) are no qualifiers, and a longer name holding
// the database's ("myshop.t") is another name.
SQualifiersRemoved RemoveDatabaseQualifier(std::string_view text, std::string_view database,
                                           const SQualifierRules& rules = {});

// The kinds of objects whose definitions a dump writes.
enum class EDefinitionKind { Table, View, Function, Procedure, Package, PackageBody, Trigger, Event };

// The warning line of an object whose definition keeps a qualifier that may name the database.
std::string KeptQualifierWarning(EDefinitionKind kind, const std::string& name, const std::string& database);
// The warning line of an object whose definition keeps the database's qualifier before a call of a
// stored function named like a built-in one.
std::string KeptCallQualifierWarning(EDefinitionKind kind, const std::string& name,
                                     const std::string& database);

// The warning line of an object whose definition keeps the database's qualifier where taking it off
// may change which routine is called.
std::string KeptRoutineQualifierWarning(EDefinitionKind kind, const std::string& name,
                                        const std::string& database);

// The server's definition of the object as the dump writes it: without the qualifiers that can only
// name the database (RemoveDatabaseQualifier) when the dump goes to a file, or onto a connection
// under another database name; a connection that keeps the name gets the text as it is. The
// built-in functions are those of the dump's words (none when they are not known); on a connection
// a call of a stored function named like one, a call of a routine of a package and every qualifier of
// the database in a package's text is qualified with the target database, in a file each keeps its
// qualifier. When a qualifier stays that may name the database, the dump's log gets the
// warning line naming the object.
std::string DefinitionForTarget(const SDumpSettings& dump, EDefinitionKind kind, const std::string& name,
                                std::string_view text, SSqlQuoting quoting = {});
