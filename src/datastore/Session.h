#pragma once

#include <functional>
#include <memory>
#include <vector>

class Database;
class DataFileLock;
class StartCopy;

// The data file and the serial-letter file, open from sign-in to the end of the run, with what the start left
// running beside them: the lock on a single-user data file and the copies of the files as they were at the
// start.
namespace Session {

struct Holdings {
    std::unique_ptr<DataFileLock> lock;
    std::vector<std::unique_ptr<StartCopy>> startCopies;
};

Database& data();
Database& query();
bool isOpen();

void open(std::unique_ptr<Database> data, std::unique_ptr<Database> query, Holdings holdings = {});
// Ends the run's use of the files, whichever way the program ends: waits for the start copies, folds the
// write-ahead log into the data file, closes every connection (the engine then removes the -wal and -shm
// files) and gives up the lock last. Must run before the application object goes; a run ended by exit()
// runs it from the exit handlers, before Qt's static objects go.
void close();

// A step that needs the data file with no connection open while the lock is still held (putting a restored
// copy in place): close() runs it once, after the connections are closed and before the lock goes. It must
// not throw; it reports its own failures.
void runAtClose(std::function<void()> step);

// Blocks until "Kelm-DB_Kopie.mdb" (and the serial-letter file's copy) are complete; throws AppError when one
// could not be written. Whatever copies or shows _Kopie calls this first.
void waitForStartCopies();

} // namespace Session
