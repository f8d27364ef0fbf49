// Races through Qt, as the windows meet their workers: a slot of the window's thread run by a
// QTimer against a std::thread, and the run of a QThread against such a slot. Qt's frames lie on the
// slot's stack (the timer's event and the slot's call) and below the QThread's run, so a
// suppression that matches any Qt frame hides these races; the race check must report them.

#include "PlantedRace.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace {

// The window's thread: an application whose event loop runs the second write in a slot that a
// timer fires.
class WindowThread {
public:
    void WriteSecondInATimerSlot(racecheck::PlantedRace& race) {
        QTimer::singleShot(0, &m_application, [&race] {
            race.WriteSecond();
            QCoreApplication::quit();
        });
        QCoreApplication::exec();
    }

private:
    int m_argc = 1;
    char m_name[17] = "tests_race_check";
    char* m_argv[2] = {m_name, nullptr};
    QCoreApplication m_application{m_argc, m_argv};
};

} // namespace

TEST(PlantedRace, TimerSlotAgainstAThread) {
    WindowThread window;
    racecheck::PlantedRace race;
    std::thread first([&race] { race.WriteFirst(); });
    window.WriteSecondInATimerSlot(race);
    first.join();
    ADD_FAILURE() << "the planted race ran to its end without a report";
}

TEST(PlantedRace, QThreadAgainstATimerSlot) {
    WindowThread window;
    racecheck::PlantedRace race;
    std::unique_ptr<QThread> first(QThread::create([&race] { race.WriteFirst(); }));
    first->start();
    window.WriteSecondInATimerSlot(race);
    first->wait();
    ADD_FAILURE() << "the planted race ran to its end without a report";
}
