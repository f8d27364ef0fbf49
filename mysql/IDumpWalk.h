#pragma once
// What the walk of the dump order (CDumpOrder) lends the parts of the order that keep their own
// rule (SequenceOrder, MergeTableOrder, ViewOrder): the end of the dump, a database entered again
// after the sections of every database, a stream of an object of the current database, and a step
// with its writer. The parts read the walk's settings (SDumpSettings) themselves.

#include "model/SDatabaseInfo.h"
#include "mysql/IDumpSteps.h"

#include <functional>
#include <string>

class IDumpWalk {
public:
    virtual ~IDumpWalk() = default;

    // True once the dump must end (IDumpSteps::MustEnd).
    virtual bool MustEnd() = 0;
    // The database entered again unless it is the current one, with inStream also in the stream's
    // target (its CREATE DATABASE step, or the run's own selection), and with withShortcuts its
    // shortcuts (CDumpShortcuts) read again. False when it gets none.
    virtual bool EnterAgain(const SDatabaseInfo& database, bool inStream, bool withShortcuts) = 0;
    // A stream of the current database's object with the suffix (IDumpSteps::OpenStream), with its
    // header and the database's CREATE DATABASE step; false when the run has none for it.
    virtual bool BeginObjectStream(const std::string& object, const char* suffix) = 0;
    // The footer when the stream is whole, and its end.
    virtual void EndStream(bool complete) = 0;
    // Announces the step on the named object and runs the writer as the run wants it; whether the
    // writer succeeded.
    virtual bool Step(EDumpStep step, const std::string& name, const std::function<bool()>& write) = 0;
};
