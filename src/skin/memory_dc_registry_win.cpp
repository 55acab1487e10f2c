/*
 * Holds one entry for each registered memory DC and frees it in Release, which the destructor
 * calls until the list is empty.
 */
#include "skin/memory_dc_registry_win.h"

#include <algorithm>

namespace norvak {

MemoryDcRegistry::~MemoryDcRegistry() {
  while (!entries_.empty()) Release(entries_.back().dc);
}

void MemoryDcRegistry::Register(HDC dc, HBITMAP bitmap, HGDIOBJ oldObject) {
  auto found = std::find_if(entries_.begin(), entries_.end(), [dc](const Entry& e) { return e.dc == dc; });
  if (found != entries_.end()) {
    found->bitmap = bitmap;
    found->oldObject = oldObject;
    return;
  }
  entries_.push_back({dc, bitmap, oldObject});
}

void MemoryDcRegistry::Release(HDC dc) {
  auto found = std::find_if(entries_.begin(), entries_.end(), [dc](const Entry& e) { return e.dc == dc; });
  if (found == entries_.end()) return;
  Entry entry = *found;
  entries_.erase(found);
  // A bitmap cannot be deleted while a DC holds it, so the old object goes back in first and hands
  // the bitmap out.
  HGDIOBJ returned = SelectObject(entry.dc, entry.oldObject);
  DeleteObject(returned ? returned : entry.bitmap);
  DeleteDC(entry.dc);
}

}  // namespace norvak
