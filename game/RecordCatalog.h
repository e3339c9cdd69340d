// RecordCatalog: what every catalog shares. One instance, made at first use; one or more lists
// of records in loading order; the first record of each name found through an index. The
// catalogs derive from it (Catalog is the derived class) and declare, for it to use:
//   Lists                        their lists, as pointers to their members, ListCount of them;
//   RecordLayout, makeRecord     for lists read from a record file: the fields of one record,
//                                and the object made of one record read with them. A catalog
//                                read otherwise makes load private.
#pragma once

#include "game/LazyInstance.h"
#include "game/NameIndex.h"
#include "game/RecordLoading.h"
#include "game/RecordReader.h"

#include <array>
#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <vector>

template <class Catalog, class Record, std::size_t ListCount = 1>
class RecordCatalog {
public:
    using List = std::vector<std::unique_ptr<Record>>;

    // The catalog, made and loaded on the first call; null when it could not be allocated, in
    // which case the next call tries again. Never freed.
    static Catalog* instance()
    {
        return lazyInstance<Catalog>();
    }

    // The first record of that exact name in a catalog of one list, or null.
    Record* find(std::string name) const
        requires(ListCount == 1)
    {
        return indexes_[0].find(static_cast<const Catalog&>(*this).*Catalog::Lists[0], name);
    }

    // Appends the records of the file at path to a catalog of one record file; a missing file
    // adds nothing, a broken record is skipped.
    void load(const std::string& path)
        requires(ListCount == 1)
    {
        loadInto(0, path);
    }

protected:
    // Loads each list from its file, in order, then indexes them all. Running out of memory ends
    // a list where it stands: the records read so far stay, and the next list is still read.
    void loadAtFirstUse(const std::array<const char*, ListCount>& paths)
    {
        for (std::size_t list = 0; list < ListCount; ++list) {
            try {
                loadInto(list, paths[list]);
            } catch (const std::bad_alloc&) {
            }
        }
        indexLists();
    }

    // Indexes the records the lists hold now; those appended later are found by a walk.
    void indexLists()
    {
        for (std::size_t list = 0; list < ListCount; ++list) {
            indexes_[list].build(listAt(list));
        }
    }

    // The first record of that exact name in the list (below ListCount), or null.
    Record* findIn(std::size_t list, const std::string& name) const
    {
        return indexes_[list].find(listAt(list), name);
    }

    // Appends the records of the file at path to the list (below ListCount), in file order.
    void loadInto(std::size_t list, const std::string& path)
    {
        loadRecords(path, Catalog::RecordLayout, listAt(list), Catalog::makeRecord);
    }

private:
    // One per list, in the order of Lists. Plain arrays here and in Lists keep a lookup a few
    // calls deep in unoptimised builds too, where a move list makes millions of them.
    NameIndex<Record> indexes_[ListCount];

    List& listAt(std::size_t list)
    {
        return static_cast<Catalog&>(*this).*Catalog::Lists[list];
    }
    const List& listAt(std::size_t list) const
    {
        return static_cast<const Catalog&>(*this).*Catalog::Lists[list];
    }
};
