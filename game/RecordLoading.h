// loadRecords: the one loop that turns a record file into a catalog's objects.
#pragma once

#include "game/RecordReader.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

// Appends make(reader) for every record of the file at path that reads with layout, in file
// order; a missing file adds nothing, a broken record is skipped (the reader says so).
template <class Record, class Make>
void loadRecords(const std::string& path, std::span<const RecordReader::FieldFormat> layout,
                 std::vector<std::unique_ptr<Record>>& into, Make make)
{
    RecordReader reader(path);
    while (reader.nextRecord(layout)) {
        into.push_back(make(reader));
    }
}
