// NameIndex: the first record of each name in a catalog list, found without walking the list,
// so that a move list of millions of names against a catalog of millions of records (both
// within the data file limit) loads in moments rather than hours. It gives the answer of
// findByName: the first record of that exact name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

template <class Record>
class NameIndex {
public:
    // Indexes the records in the list now; those appended later are still found, by a walk of
    // what follows the indexed part. Without memory for the table the index stays empty and
    // find walks the whole list.
    void build(const std::vector<std::unique_ptr<Record>>& records)
    {
        slots_.clear();
        indexed_ = 0;
        if (records.empty() || records.size() >= Empty) {
            return;
        }
        // A table at most three quarters full keeps the probes short.
        std::size_t size = 1;
        while (size < records.size() + records.size() / 3 + 1) {
            size *= 2;
        }
        try {
            slots_.assign(size, Empty);
        } catch (const std::bad_alloc&) {
            slots_.clear();
            return;
        }
        for (std::size_t position = 0; position < records.size(); ++position) {
            std::size_t slot = slotOf(records, records[position]->name_);
            if (slots_[slot] == Empty) {
                slots_[slot] = static_cast<std::uint32_t>(position);  // the first of its name wins
            }
        }
        indexed_ = records.size();
    }

    // The first record whose name equals name in length and bytes, or null.
    Record* find(const std::vector<std::unique_ptr<Record>>& records, const std::string& name) const
    {
        if (indexed_ > 0 && indexed_ <= records.size()) {
            const std::uint32_t position = slots_[slotOf(records, name)];
            if (position != Empty) {
                return records[position].get();
            }
        }
        const std::size_t start = indexed_ <= records.size() ? indexed_ : 0;
        for (std::size_t position = start; position < records.size(); ++position) {
            if (records[position]->name_ == name) {
                return records[position].get();
            }
        }
        return nullptr;
    }

private:
    static constexpr std::uint32_t Empty = 0xffffffffu;  // a slot that holds no record

    // The slot that holds name's record, or the empty slot where it would go (linear probing).
    std::size_t slotOf(const std::vector<std::unique_ptr<Record>>& records, std::string_view name) const
    {
        const std::size_t mask = slots_.size() - 1;
        std::size_t slot = std::hash<std::string_view>{}(name) & mask;
        while (slots_[slot] != Empty && records[slots_[slot]]->name_ != name) {
            slot = (slot + 1) & mask;
        }
        return slot;
    }

    std::vector<std::uint32_t> slots_;  // record positions; Empty where none
    std::size_t indexed_ = 0;           // records at the start of the list that the table covers
};
