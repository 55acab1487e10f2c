/*
 * Flattens a window's accessibility tree by recursion. Read takes a snapshot of one element, Walk
 * hands each visible snapshot to a visitor, and the visitor's bool decides whether the whole walk
 * goes on. WalkAccessibleTree uses a visitor that collects everything, while DoDefaultActionOf
 * uses one that stops at the first match. Every COM reference, BSTR and VARIANT received on the
 * way is released here.
 */
#include "support/accessible_walk_win.h"

#include <memory>

namespace norvak::test {

namespace {

struct Releaser {
  void operator()(IUnknown* object) const { object->Release(); }
};
using AccessiblePtr = std::unique_ptr<IAccessible, Releaser>;

// Takes ownership of the BSTR and frees it, so the caller must not use the pointer again. Null
// gives an empty string.
std::wstring TakeText(BSTR text) {
  std::wstring taken = text ? std::wstring(text, SysStringLen(text)) : std::wstring();
  SysFreeString(text);
  return taken;
}

VARIANT ChildId(long id) {
  VARIANT child;
  VariantInit(&child);
  child.vt = VT_I4;
  child.lVal = id;
  return child;
}

// A property the object fails to give keeps its default, so one refusal does not lose the rest. A
// role or state answered as something other than VT_I4, such as a string, stays 0.
AccessibleSeen Read(IAccessible& object, long id, int depth) {
  AccessibleSeen seen;
  seen.depth = depth;
  VARIANT child = ChildId(id);
  VARIANT answer;
  VariantInit(&answer);
  if (SUCCEEDED(object.get_accRole(child, &answer)) && answer.vt == VT_I4) seen.role = answer.lVal;
  // Frees whatever the role answer held before the same VARIANT receives the state.
  VariantClear(&answer);
  if (SUCCEEDED(object.get_accState(child, &answer)) && answer.vt == VT_I4) seen.state = answer.lVal;
  VariantClear(&answer);
  BSTR text = nullptr;
  if (SUCCEEDED(object.get_accName(child, &text))) seen.name = TakeText(text);
  text = nullptr;
  if (SUCCEEDED(object.get_accValue(child, &text))) seen.value = TakeText(text);
  text = nullptr;
  if (SUCCEEDED(object.get_accDefaultAction(child, &text))) seen.action = TakeText(text);
  return seen;
}

// Calls `visit(object, id, seen)` for every visible element; stops when it returns false.
template <typename Visit>
bool Walk(IAccessible& object, int depth, Visit& visit) {
  AccessibleSeen self = Read(object, CHILDID_SELF, depth);
  // True here means "carry on with the siblings"; only this element and its subtree are skipped.
  if (self.state & STATE_SYSTEM_INVISIBLE) return true;
  if (!visit(object, CHILDID_SELF, self)) return false;
  long count = 0;
  // The element itself was already visited, so a count of 0 or above 1000 skips just its children.
  if (FAILED(object.get_accChildCount(&count)) || count <= 0 || count > 1000) return true;
  std::vector<VARIANT> children(static_cast<std::size_t>(count));
  long obtained = 0;
  if (FAILED(AccessibleChildren(&object, 0, count, children.data(), &obtained))) return true;
  bool goOn = true;
  // Fewer children than asked for still counts as success, hence the bound. After a stop the loop
  // keeps running, because each obtained VARIANT must still be cleared.
  for (long i = 0; i < obtained; ++i) {
    VARIANT& child = children[static_cast<std::size_t>(i)];
    if (goOn && child.vt == VT_DISPATCH && child.pdispVal) {
      IAccessible* inner = nullptr;
      if (SUCCEEDED(child.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&inner)))) {
        // Owns the reference from QueryInterface; the one inside the VARIANT is released
        // separately by VariantClear.
        AccessiblePtr held(inner);
        goOn = Walk(*held, depth + 1, visit);
      }
    } else if (goOn && child.vt == VT_I4) {
      // A child given as a number has no object of its own: its parent answers for it under that
      // id.
      AccessibleSeen part = Read(object, child.lVal, depth + 1);
      if (!(part.state & STATE_SYSTEM_INVISIBLE)) goOn = visit(object, child.lVal, part);
    }
    VariantClear(&child);
  }
  return goOn;
}

AccessiblePtr ClientObject(HWND window) {
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                        reinterpret_cast<void**>(&object)))) {
    return nullptr;
  }
  return AccessiblePtr(object);
}

}  // namespace

std::vector<AccessibleSeen> WalkAccessibleTree(HWND window) {
  std::vector<AccessibleSeen> seen;
  AccessiblePtr root = ClientObject(window);
  if (!root) return seen;
  auto collect = [&seen](IAccessible&, long, const AccessibleSeen& element) {
    seen.push_back(element);
    return true;
  };
  Walk(*root, 0, collect);
  return seen;
}

std::wstring Describe(const std::vector<AccessibleSeen>& elements) {
  std::wstring text;
  for (const AccessibleSeen& element : elements) {
    // Two spaces per level: depth 2, role 43, name OK and state 0 give "    [43] OK {0}".
    text += std::wstring(static_cast<std::size_t>(element.depth) * 2, L' ') + L"[" + std::to_wstring(element.role) +
            L"] " + element.name;
    if (!element.value.empty()) text += L" = " + element.value;
    text += L" {" + std::to_wstring(element.state) + L"}\n";
  }
  return text;
}

bool DoDefaultActionOf(HWND window, long role, const std::wstring& name) {
  AccessiblePtr root = ClientObject(window);
  if (!root) return false;
  bool done = false;
  auto act = [&](IAccessible& object, long id, const AccessibleSeen& element) {
    if (element.role != role || element.name != name) return true;
    // The object may be the parent of the match, so the id must go along. The search ends here
    // even when the action fails, and the result is then false.
    done = SUCCEEDED(object.accDoDefaultAction(ChildId(id)));
    return false;
  };
  Walk(*root, 0, act);
  return done;
}

}  // namespace norvak::test
