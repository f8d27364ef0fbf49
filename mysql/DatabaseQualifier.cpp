#include "mysql/DatabaseQualifier.h"

#include "mysql/DumpNames.h"
#include "mysql/ReservedWords.h"
#include "mysql/TextUtil.h"

#include <algorithm>
#include <vector>

namespace {

struct SToken {
    SqlTokenKind kind;
    std::size_t begin;
    std::size_t length;
};

// A dotted name: its parts (names, the last may be "*") as indexes of the code tokens.
struct SChain {
    std::vector<std::size_t> parts;
    bool call = false;      // "(" follows: a stored function, or a table with a column list
    bool variable = false;  // after "@": a variable or the host of a definer
    bool user = false;      // "@" follows: the user of a definer
    bool table = false;     // where a statement names a table or routine: "FROM shop.t", "CALL shop.p"
    bool statement = false; // the whole of a statement: a call without CALL ("shop.pk.p;")
    // Of two names, the first names a table or a sequence: a column's type ("TYPE OF t.c",
    // "t.c%TYPE") or a sequence's value ("s.NEXTVAL").
    bool firstIsTable = false;
};

// Per open parenthesis (and the statement outside them), what came in the statement so far.
struct SStatementSoFar {
    bool selecting = false; // a SELECT or DELETE, after which FROM names a table
    bool fetching = false;  // a SELECT or FETCH, after which INTO names variables
};

// Whether the database's name can be written without quotes, so that a bare word may be it: a
// reserved word or a number cannot.
bool MayStandBare(std::string_view name) {
    const auto plain = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '$' || static_cast<unsigned char>(c) >= 0x80;
    };
    return !name.empty() && !(name[0] >= '0' && name[0] <= '9') &&
           std::all_of(name.begin(), name.end(), plain) && !IsReservedWord(name);
}

class CQualifierReader {
public:
    CQualifierReader(std::string_view text, std::string_view database, SSqlQuoting quoting)
        : m_text(text), m_database(database), m_bare(MayStandBare(database)) {
        for (std::size_t pos = 0; pos < text.size();) {
            const SSqlToken token = NextSqlToken(text, pos, quoting);
            if (token.kind != SqlTokenKind::Blank && token.kind != SqlTokenKind::Comment)
                m_code.push_back(m_tokens.size());
            m_tokens.push_back({token.kind, pos, token.length});
            pos += token.length;
        }
        ReadChains();
    }

    SQualifiersRemoved Remove(const SQualifierRules& rules) {
        const bool tableNamed = (rules.trigger && (EqualsIgnoringCase(m_database, "new") ||
                                                   EqualsIgnoringCase(m_database, "old"))) ||
                                AnyTableSpelledAsDatabase();
        std::vector<bool> drop(m_tokens.size(), false);
        std::vector<bool> requalify(m_tokens.size(), false);
        SQualifiersRemoved removed;
        for (const SChain& chain : m_chains) {
            if (chain.variable || chain.parts.size() < 2 || !IsDatabase(chain.parts[0]))
                continue;
            const bool call = chain.parts.size() == 2 && chain.call && !IsStar(chain.parts[1]);
            if (chain.parts.size() < 3 && !call && !chain.table && tableNamed) {
                removed.keptAmbiguous = true;
                continue;
            }
            const bool builtInCall = call && rules.builtIn && rules.builtIn(Name(chain.parts[1]));
            // Of three names, "shop.pk.f(", "CALL shop.pk.p" and "shop.pk.p;" call a routine of a
            // package: without the qualifier, pk would be read as the database.
            const bool packageRoutine = chain.parts.size() == 3 && !IsStar(chain.parts[2]) &&
                                        (chain.call || chain.table || chain.statement);
            if (builtInCall || packageRoutine || rules.packageText) {
                if (rules.targetQualifier.empty()) {
                    (builtInCall ? removed.keptBeforeBuiltIn : removed.keptBeforeRoutine) = true;
                    continue;
                }
                requalify[m_code[chain.parts[0]]] = true;
            }
            DropQualifier(chain.parts[0], drop);
        }
        removed.text.reserve(m_text.size());
        for (std::size_t i = 0; i < m_tokens.size(); ++i) {
            if (requalify[i])
                removed.text += rules.targetQualifier;
            if (!drop[i])
                removed.text += Text(m_tokens[i]);
        }
        return removed;
    }

private:
    std::string_view Text(const SToken& token) const { return m_text.substr(token.begin, token.length); }
    const SToken& Code(std::size_t index) const { return m_tokens[m_code[index]]; }
    bool IsName(std::size_t index) const {
        const SqlTokenKind kind = Code(index).kind;
        return kind == SqlTokenKind::Word || kind == SqlTokenKind::QuotedName;
    }
    bool IsChar(std::size_t index, char c) const {
        return index < m_code.size() && Code(index).kind == SqlTokenKind::Other &&
               m_text[Code(index).begin] == c;
    }
    bool IsStar(std::size_t index) const { return IsChar(index, '*'); }
    std::string Name(std::size_t index) const { return SqlTokenName(Text(Code(index)), Code(index).kind); }

    // The dotted names of the code, each from its first part on.
    void ReadChains() {
        // Per open parenthesis (and the statement outside them): whether a SELECT or DELETE came,
        // after which FROM names a table ("EXTRACT(YEAR FROM t.d)" takes a value), and whether a
        // SELECT or FETCH came, after which INTO names variables ("INTO r.a" a row's field).
        std::vector<SStatementSoFar> statements(1);
        for (std::size_t index = 0; index < m_code.size(); ++index) {
            if (IsChar(index, '(')) {
                statements.emplace_back();
            } else if (IsChar(index, ')') && statements.size() > 1) {
                statements.pop_back();
            } else if (IsChar(index, ';')) {
                statements.back() = {};
            } else if (IsWord(index, "SELECT")) {
                statements.back() = {true, true};
            } else if (IsWord(index, "DELETE")) {
                statements.back().selecting = true;
            } else if (IsWord(index, "FETCH")) {
                statements.back().fetching = true;
            }
            if (!IsName(index) || (index > 0 && IsChar(index - 1, '.')))
                continue; // a name after a dot that ends no chain: ".5", ").x"
            SChain chain;
            chain.variable = index > 0 && IsChar(index - 1, '@');
            chain.table = index > 0 && NamesTable(index - 1, statements);
            const bool typeOf = index > 1 && IsWord(index - 1, "OF") && IsWord(index - 2, "TYPE") &&
                                !(index > 2 && IsWord(index - 3, "ROW"));
            chain.parts.push_back(index);
            while (IsChar(index + 1, '.') && index + 2 < m_code.size() &&
                   (IsName(index + 2) || IsStar(index + 2))) {
                index += 2;
                chain.parts.push_back(index);
                if (IsStar(index))
                    break;
            }
            chain.call = IsChar(index + 1, '(');
            chain.statement = IsChar(index + 1, ';') && StartsStatement(chain.parts[0]);
            chain.user = IsChar(index + 1, '@');
            const bool percentType =
                IsChar(index + 1, '%') && index + 2 < m_code.size() && IsWord(index + 2, "TYPE");
            chain.firstIsTable = chain.parts.size() == 2 && !chain.call &&
                                 (typeOf || percentType || IsSequenceValue(chain.parts[1]));
            m_chains.push_back(std::move(chain));
        }
    }

    // Whether a statement of a routine's body starts at the code token: first, or after ";" or a
    // word that a statement follows.
    bool StartsStatement(std::size_t index) const {
        if (index == 0 || IsChar(index - 1, ';'))
            return true;
        for (const char* word : {"BEGIN", "THEN", "ELSE", "LOOP", "REPEAT", "DO"})
            if (IsWord(index - 1, word))
                return true;
        return false;
    }

    // Whether the code token is the bare word, in any letter case.
    bool IsWord(std::size_t index, std::string_view word) const {
        return Code(index).kind == SqlTokenKind::Word && EqualsIgnoringCase(Text(Code(index)), word);
    }

    // Whether the code token names a sequence's value: NEXTVAL or CURRVAL in any letter case.
    bool IsSequenceValue(std::size_t index) const {
        return IsWord(index, "NEXTVAL") || IsWord(index, "CURRVAL");
    }

    // Whether the name after the code token names a table, a view or a routine (with its database,
    // when it has two parts): after JOIN, INTO (but after a SELECT or FETCH), TABLE, TABLES, CALL,
    // REFERENCES, the kind of a statement's object (TRIGGER, PROCEDURE, FUNCTION, EVENT, VIEW), UPDATE
    // but after ON DUPLICATE KEY, ON after a trigger's INSERT, UPDATE or DELETE, FROM after a SELECT
    // or DELETE (per open parenthesis), and "(" after such a FROM or a JOIN, which opens a list of
    // joined tables; a sequence after NEXT VALUE FOR and PREVIOUS VALUE FOR, and as the first
    // argument of NEXTVAL(, LASTVAL( and SETVAL(.
    bool NamesTable(std::size_t before, const std::vector<SStatementSoFar>& statements) const {
        if (IsChar(before, '(') && before > 0 &&
            (IsWord(before - 1, "NEXTVAL") || IsWord(before - 1, "LASTVAL") || IsWord(before - 1, "SETVAL")))
            return true;
        if (IsWord(before, "FOR") && before > 1 && IsWord(before - 1, "VALUE") &&
            (IsWord(before - 2, "NEXT") || IsWord(before - 2, "PREVIOUS")))
            return true;
        if (IsChar(before, '(') && before > 0 && statements.size() > 1)
            return IsWord(before - 1, "JOIN") ||
                   (statements[statements.size() - 2].selecting && IsWord(before - 1, "FROM"));
        if (IsWord(before, "INTO"))
            return !statements.back().fetching;
        for (const char* word : {"JOIN", "TABLE", "TABLES", "CALL", "REFERENCES", "TRIGGER", "PROCEDURE",
                                 "FUNCTION", "EVENT", "VIEW"})
            if (IsWord(before, word))
                return true;
        if (IsWord(before, "UPDATE"))
            return before == 0 || !IsWord(before - 1, "KEY");
        if (IsWord(before, "ON"))
            return before > 0 && (IsWord(before - 1, "INSERT") || IsWord(before - 1, "UPDATE") ||
                                  IsWord(before - 1, "DELETE"));
        return statements.back().selecting && IsWord(before, "FROM");
    }

    // The code token is the database's name as a qualifier: spelled exactly so.
    bool IsDatabase(std::size_t index) const {
        const SToken& token = Code(index);
        if (token.kind == SqlTokenKind::Word)
            return m_bare && Text(token) == m_database;
        return token.kind == SqlTokenKind::QuotedName && SqlTokenName(Text(token), token.kind) == m_database;
    }

    // The code token is a name spelled like the database in any letter case (as aliases compare).
    bool SpelledAsDatabase(std::size_t index) const {
        const SToken& token = Code(index);
        if (token.kind == SqlTokenKind::Word)
            return m_bare && EqualsIgnoringCase(Text(token), m_database);
        return token.kind == SqlTokenKind::QuotedName &&
               EqualsIgnoringCase(SqlTokenName(Text(token), token.kind), m_database);
    }

    // Whether a name that may be a table, a view or an alias is spelled like the database: a name
    // standing alone, the last of two (not a function's), the middle of three, and the first of two
    // that names a table or a sequence.
    bool AnyTableSpelledAsDatabase() const {
        for (const SChain& chain : m_chains) {
            if (chain.variable || chain.user || IsStar(chain.parts.back()))
                continue;
            if (chain.firstIsTable && SpelledAsDatabase(chain.parts[0]))
                return true;
            const std::size_t count = chain.parts.size();
            if (count == 2 && chain.call)
                continue;
            const std::size_t table = count == 1 ? 0 : (count == 2 ? 1 : count - 2);
            if (SpelledAsDatabase(chain.parts[table]))
                return true;
        }
        return false;
    }

    // Drops the qualifier, its dot and the blanks after the dot, and the blanks before the dot
    // unless a comment stands there (which keeps them, so that a line comment still ends).
    void DropQualifier(std::size_t index, std::vector<bool>& drop) const {
        const std::size_t first = m_code[index];
        const std::size_t dot = m_code[index + 1];
        const bool comment =
            std::any_of(m_tokens.begin() + static_cast<std::ptrdiff_t>(first),
                        m_tokens.begin() + static_cast<std::ptrdiff_t>(dot),
                        [](const SToken& token) { return token.kind == SqlTokenKind::Comment; });
        for (std::size_t i = first; i <= dot; ++i)
            drop[i] = i == first || i == dot || !comment;
        for (std::size_t i = dot + 1; i < m_tokens.size() && m_tokens[i].kind == SqlTokenKind::Blank; ++i)
            drop[i] = true;
    }

    static bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
        return a.size() == b.size() && ToLower(a) == ToLower(b);
    }

    std::string_view m_text;
    std::string_view m_database;
    bool m_bare;
    std::vector<SToken> m_tokens;
    std::vector<std::size_t> m_code; // the indexes of the tokens that are code (not blanks, comments)
    std::vector<SChain> m_chains;
};

const char* KindWord(EDefinitionKind kind) {
    switch (kind) {
    case EDefinitionKind::Table:
        return "table";
    case EDefinitionKind::View:
        return "view";
    case EDefinitionKind::Function:
        return "function";
    case EDefinitionKind::Procedure:
        return "stored procedure";
    case EDefinitionKind::Package:
        return "package";
    case EDefinitionKind::PackageBody:
        return "package body";
    case EDefinitionKind::Trigger:
        return "trigger";
    case EDefinitionKind::Event:
        return "event";
    }
    return "object";
}

} // namespace

SQualifiersRemoved RemoveDatabaseQualifier(std::string_view text, std::string_view database,
                                           const SQualifierRules& rules) {
    return CQualifierReader(text, database, rules.quoting).Remove(rules);
}

std::string KeptQualifierWarning(EDefinitionKind kind, const std::string& name, const std::string& database) {
    return std::string("The ") + KindWord(kind) + " " + name + " keeps the qualifier " + database +
           " in its definition, where it may name a table or an alias as well as the database: replayed "
           "into a database of another name, it may still refer to the database " +
           database + ".";
}

std::string KeptCallQualifierWarning(EDefinitionKind kind, const std::string& name,
                                     const std::string& database) {
    return std::string("The ") + KindWord(kind) + " " + name + " keeps the qualifier " + database +
           " before a call of a stored function named like a function the server has built in: replayed "
           "into a database of another name, it still calls the function of the database " +
           database + ".";
}

std::string KeptRoutineQualifierWarning(EDefinitionKind kind, const std::string& name,
                                        const std::string& database) {
    return std::string("The ") + KindWord(kind) + " " + name + " keeps the qualifier " + database +
           " in its definition, where taking it off may change which routine is called: replayed into a "
           "database of another name, it still refers to the database " +
           database + ".";
}

std::string DefinitionForTarget(const SDumpSettings& dump, EDefinitionKind kind, const std::string& name,
                                std::string_view text, SSqlQuoting quoting) {
    if (!dump.file && dump.targetDatabase == dump.database)
        return std::string(text); // created under the same name: every qualifier means what it meant
    SQualifierRules rules;
    rules.quoting = quoting;
    rules.trigger = kind == EDefinitionKind::Trigger;
    if (dump.words && dump.words->Known())
        rules.builtIn = [&](std::string_view function) { return dump.words->Has(function); };
    rules.packageText = kind == EDefinitionKind::Package || kind == EDefinitionKind::PackageBody;
    if (!dump.file)
        rules.targetQualifier = QuoteName(dump.targetDatabase, 1) + ".";
    SQualifiersRemoved removed = RemoveDatabaseQualifier(text, dump.database, rules);
    if (removed.keptAmbiguous && dump.log)
        dump.log->LogWarning(KeptQualifierWarning(kind, name, dump.database));
    if (removed.keptBeforeBuiltIn && dump.log)
        dump.log->LogWarning(KeptCallQualifierWarning(kind, name, dump.database));
    if (removed.keptBeforeRoutine && dump.log)
        dump.log->LogWarning(KeptRoutineQualifierWarning(kind, name, dump.database));
    return std::move(removed.text);
}
