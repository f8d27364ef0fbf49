#pragma once
// What a Refresh keeps of the user's choice: an entry of the new listing that the former one held
// (same database and name, exact comparison) keeps its choice; entries the server no longer has
// are gone, and new ones come unchosen, but in a database that was chosen whole.

#include "model/SDatabaseInfo.h"
#include "model/STableInfo.h"

#include <vector>

// Each table of `listed` that `before` holds takes its SELECTED.
void KeepTableChoice(const std::vector<STableInfo>& before, std::vector<STableInfo>& listed);

// A database of `listed` that `before` held whole (every table chosen, or no table and chosen)
// stays whole, every table it lists now chosen. Any other database of `listed` that `before` holds
// keeps the choice of its tables (KeepTableChoice); its own SELECTED becomes what its tables then
// say (Whole all chosen, SomeTables some, NotChosen none), or stays what it was when it has no
// tables.
void KeepDatabaseChoice(const std::vector<SDatabaseInfo>& before, std::vector<SDatabaseInfo>& listed);

// The export tables that `listed` (the candidates) still holds stay chosen, in their order and
// with the kind the listing gives them, and leave `listed`; the others are dropped.
void KeepExportChoice(std::vector<STableInfo>& exportTables, std::vector<STableInfo>& listed);
