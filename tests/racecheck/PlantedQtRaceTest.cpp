// Races through Qt, as the windows meet their workers: a slot of the window's thread run by a
// QTimer against a std::thread, the run of a QThread against such a slot, and a worker object on a
// QThread against the slot of a window object that its signal reaches through the window's event
// queue. Qt's frames lie on the slot's stack (the timer's or the queued call's event and the slot's
// call) and below the QThread's run and the worker's slot, so a suppression that matches any Qt frame
// hides these races; the race check must report them.

#include "PlantedRace.h"

#include <QCoreApplication>
#include <QObject>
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
    // Runs the window's event loop until a slot quits it.
    void RunEvents() { QCoreApplication::exec(); }

private:
    int m_argc = 1;
    char m_name[17] = "tests_race_check";
    char* m_argv[2] = {m_name, nullptr};
    QCoreApplication m_application{m_argc, m_argv};
};

// A worker as the windows' workers are: an object moved to a QThread, whose slot runs there and
// says by a signal that it works. It says so before its write, so that nothing orders the write
// against what the signal's receiver does.
class Worker : public QObject {
    Q_OBJECT
public:
    explicit Worker(racecheck::PlantedRace& race) : m_race(race) {}

    void Work() {
        emit Working();
        m_race.WriteFirst();
    }

signals:
    void Working();

private:
    racecheck::PlantedRace& m_race;
};

// A window's object on the window's thread, whose slot the worker's signal reaches through the
// window's event queue.
class Window : public QObject {
    Q_OBJECT
public:
    explicit Window(racecheck::PlantedRace& race) : m_race(race) {}

    void ShowWorking() {
        m_race.WriteSecond();
        QCoreApplication::quit();
    }

private:
    racecheck::PlantedRace& m_race;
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

TEST(PlantedRace, WorkerSignalOnAQThreadAgainstAWindowSlot) {
    WindowThread thread;
    racecheck::PlantedRace race;
    Window window(race);
    Worker worker(race);
    QThread workerThread;
    worker.moveToThread(&workerThread);
    QObject::connect(&workerThread, &QThread::started, &worker, &Worker::Work);
    QObject::connect(&worker, &Worker::Working, &window, &Window::ShowWorking, Qt::QueuedConnection);
    workerThread.start();
    thread.RunEvents();
    workerThread.quit();
    workerThread.wait();
    ADD_FAILURE() << "the planted race ran to its end without a report";
}

#include "PlantedQtRaceTest.moc"
