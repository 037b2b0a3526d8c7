#pragma once

#include <memory>

class Database;

// The data file and the serial-letter file, open from sign-in to the end of the run.
namespace Session {

Database& data();
Database& query();
bool isOpen();

void open(std::unique_ptr<Database> data, std::unique_ptr<Database> query);
void close();

} // namespace Session
