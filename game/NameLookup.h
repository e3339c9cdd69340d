// findByName: the lookup rule of every catalog as a plain walk from the first record; NameIndex
// must give the same answer.
#pragma once

#include <memory>
#include <string>
#include <vector>

// The first record whose name has the same length and bytes as name (case matters, nothing is
// trimmed), or null.
template <class Record>
Record* findByName(const std::vector<std::unique_ptr<Record>>& records, const std::string& name)
{
    for (const std::unique_ptr<Record>& record : records) {
        if (record->name() == name) {
            return record.get();
        }
    }
    return nullptr;
}
