#include "ui/window_subclass_win.h"

#include <iterator>
#include <list>
#include <mutex>
#include <unordered_map>

namespace norvak {

namespace {

struct Link {
  SUBCLASSPROC procedure;
  UINT_PTR id;
  DWORD_PTR data;
  bool removed = false;  // left in place while a message may still walk past it
};

struct Chain {
  WNDPROC own = nullptr;  // the window's procedure before the first link
  std::list<Link> links;  // newest first; list nodes stay put when others come and go
  int messagesUnderWay = 0;
  bool windowEnded = false;  // WM_NCDESTROY has passed, maybe inside another message of the window
};

// One message on its way down one window's chain; nested messages (a
// procedure that sends another) each have their own.
struct Walk {
  HWND window;
  Chain* chain;
  std::list<Link>::iterator next;
  Walk* outer;
};

thread_local Walk* innermostWalk = nullptr;

// The map is shared by the program's user-interface threads; a chain itself
// is only touched by its window's thread. Never destroyed: windows may still
// end while the program's statics go.
struct Chains {
  std::mutex lock;
  std::unordered_map<HWND, Chain> byWindow;
};

Chains& TheChains() {
  static auto* chains = new Chains;
  return *chains;
}

Chain* ChainOf(HWND window) {
  Chains& chains = TheChains();
  std::lock_guard guard(chains.lock);
  auto found = chains.byWindow.find(window);
  return found == chains.byWindow.end() ? nullptr : &found->second;
}

LRESULT CALLBACK ChainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

LRESULT Continue(Walk& walk, UINT message, WPARAM wParam, LPARAM lParam) {
  while (walk.next != walk.chain->links.end() && walk.next->removed) ++walk.next;
  if (walk.next == walk.chain->links.end()) return CallWindowProcW(walk.chain->own, walk.window, message, wParam, lParam);
  const Link& link = *walk.next++;
  return link.procedure(walk.window, message, wParam, lParam, link.id, link.data);
}

// With no message under way: removed links go, and a chain that has no
// links left gives the window its own procedure back, unless something
// subclassed the window since (then the chain stays, to pass messages on).
// The chain of a window that has ended is forgotten.
void Tidy(HWND window, Chain& chain) {
  if (chain.messagesUnderWay > 0) return;
  chain.links.remove_if([](const Link& link) { return link.removed; });
  if (!chain.windowEnded) {
    if (!chain.links.empty()) return;
    if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC)) != ChainProc) return;
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(chain.own));
  }
  Chains& chains = TheChains();
  std::lock_guard guard(chains.lock);
  chains.byWindow.erase(window);
}

LRESULT CALLBACK ChainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Chain* chain = ChainOf(window);
  if (!chain) return DefWindowProcW(window, message, wParam, lParam);
  ++chain->messagesUnderWay;
  Walk walk{window, chain, chain->links.begin(), innermostWalk};
  innermostWalk = &walk;
  const LRESULT result = Continue(walk, message, wParam, lParam);
  innermostWalk = walk.outer;
  if (message == WM_NCDESTROY) {
    chain->windowEnded = true;
    if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC)) == ChainProc) {
      SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(chain->own));
    }
  }
  --chain->messagesUnderWay;
  Tidy(window, *chain);
  return result;
}

}  // namespace

bool AddSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR data) {
  if (!window || !procedure || GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) return false;
  Chain* chain = ChainOf(window);
  if (!chain) {
    {
      Chains& chains = TheChains();
      std::lock_guard guard(chains.lock);
      chain = &chains.byWindow[window];
    }
    chain->own = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ChainProc));
  }
  for (Link& link : chain->links) {
    if (!link.removed && link.procedure == procedure && link.id == id) {
      link.data = data;
      return true;
    }
  }
  chain->links.push_front(Link{procedure, id, data});
  return true;
}

bool RemoveSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id) {
  Chain* chain = ChainOf(window);
  if (!chain) return false;
  for (Link& link : chain->links) {
    if (link.removed || link.procedure != procedure || link.id != id) continue;
    link.removed = true;
    Tidy(window, *chain);
    return true;
  }
  return false;
}

LRESULT CallNextSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  for (Walk* walk = innermostWalk; walk; walk = walk->outer) {
    if (walk->window == window) return Continue(*walk, message, wParam, lParam);
  }
  // Not called from a procedure of the chain: the window's own procedure answers.
  if (Chain* chain = ChainOf(window)) return CallWindowProcW(chain->own, window, message, wParam, lParam);
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace norvak
