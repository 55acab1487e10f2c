// The process-local plumbing under the skin and the forms: the table that
// answers reads of the skin's window properties, and the chain of subclass
// procedures. Both stand in for the system's (window properties, the common
// controls' subclass helpers) and must behave as those do.
#include <gtest/gtest.h>

#include <string>

#include "skin/window_properties_win.h"
#include "ui/window_subclass_win.h"

namespace norvak {
namespace {

constexpr UINT kProbe = WM_APP + 7;

std::string* journal = nullptr;  // what the procedures saw, in order

LRESULT CALLBACK OwnProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kProbe) {
    *journal += "own;";
    return 1;
  }
  if (message == WM_NCDESTROY) *journal += "own-end;";
  return DefWindowProcW(window, message, wParam, lParam);
}

class WindowPlumbingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    journal = &seen_;
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = OwnProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"NorvakPlumbingProbe";
    RegisterClassW(&windowClass);
    window_ = CreateWindowExW(0, L"NorvakPlumbingProbe", L"", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override {
    if (IsWindow(window_)) DestroyWindow(window_);
    journal = nullptr;
  }
  LONG_PTR Procedure() const { return GetWindowLongPtrW(window_, GWLP_WNDPROC); }

  HWND window_ = nullptr;
  std::string seen_;
};

// A procedure that writes its name (the data) and hands the message on; for
// the probe with wParam 1 it first runs `action` (the id picks which).
LRESULT CALLBACK Named(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR data) {
  if (message == kProbe) *journal += std::string(reinterpret_cast<const char*>(data)) + ";";
  if (message == WM_NCDESTROY) {
    *journal += std::string(reinterpret_cast<const char*>(data)) + "-end;";
    RemoveSubclass(window, Named, id);
  }
  if (message == kProbe && wParam == 1 && id == 2) {
    // Takes itself and the oldest link out while the message is under way,
    // then sends a second probe, which walks the chain from its top again.
    RemoveSubclass(window, Named, 2);
    RemoveSubclass(window, Named, 1);
    SendMessageW(window, kProbe, 0, 0);
    *journal += "|";
  }
  return CallNextSubclass(window, message, wParam, lParam);
}

TEST_F(WindowPlumbingTest, SubclassesRunNewestFirstAndTheWindowGetsItsProcedureBack) {
  const LONG_PTR own = Procedure();
  ASSERT_TRUE(AddSubclass(window_, Named, 1, reinterpret_cast<DWORD_PTR>("old")));
  ASSERT_TRUE(AddSubclass(window_, Named, 2, reinterpret_cast<DWORD_PTR>("new")));
  // Added again: the data changes, the place does not.
  ASSERT_TRUE(AddSubclass(window_, Named, 1, reinterpret_cast<DWORD_PTR>("older")));
  EXPECT_EQ(SendMessageW(window_, kProbe, 0, 0), 1) << "the window's own answer comes back";
  EXPECT_EQ(seen_, "new;older;own;");

  seen_.clear();
  EXPECT_TRUE(RemoveSubclass(window_, Named, 2));
  EXPECT_FALSE(RemoveSubclass(window_, Named, 2)) << "gone already";
  SendMessageW(window_, kProbe, 0, 0);
  EXPECT_EQ(seen_, "older;own;");
  EXPECT_TRUE(RemoveSubclass(window_, Named, 1));
  EXPECT_EQ(Procedure(), own);
}

TEST_F(WindowPlumbingTest, LinksRemovedDuringAMessageAreSkippedAndNestedMessagesWalkTheWholeChain) {
  const LONG_PTR own = Procedure();
  AddSubclass(window_, Named, 1, reinterpret_cast<DWORD_PTR>("a"));
  AddSubclass(window_, Named, 2, reinterpret_cast<DWORD_PTR>("b"));
  AddSubclass(window_, Named, 3, reinterpret_cast<DWORD_PTR>("c"));
  SendMessageW(window_, kProbe, 1, 0);
  // c, then b removes b and a and sends again (c, own); the first message
  // then goes on past the removed a to the window's own procedure.
  EXPECT_EQ(seen_, "c;b;c;own;|own;");
  seen_.clear();
  SendMessageW(window_, kProbe, 0, 0);
  EXPECT_EQ(seen_, "c;own;");
  RemoveSubclass(window_, Named, 3);
  EXPECT_EQ(Procedure(), own);
}

// Ends the window from inside one of its own messages, as a close handler does.
LRESULT CALLBACK Closer(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  if (message == WM_CLOSE) {
    DestroyWindow(window);
    *journal += "closed;";
    return 0;
  }
  return CallNextSubclass(window, message, wParam, lParam);
}

TEST_F(WindowPlumbingTest, AWindowEndedInsideItsOwnMessageLeavesNoChainBehind) {
  AddSubclass(window_, Named, 1, reinterpret_cast<DWORD_PTR>("named"));
  AddSubclass(window_, Closer, 9, 0);
  SendMessageW(window_, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(window_));
  EXPECT_EQ(seen_, "named-end;own-end;closed;");
  // A new window, maybe with the same handle value, starts with no chain.
  SetUp();
  const LONG_PTR own = Procedure();
  seen_.clear();
  AddSubclass(window_, Named, 4, reinterpret_cast<DWORD_PTR>("fresh"));
  SendMessageW(window_, kProbe, 0, 0);
  EXPECT_EQ(seen_, "fresh;own;");
  RemoveSubclass(window_, Named, 4);
  EXPECT_EQ(Procedure(), own);
}

TEST_F(WindowPlumbingTest, SkinPropertiesReadAsTheWindowHoldsThem) {
  // A property set on the window before the first read is found.
  SetPropW(window_, skin_prop::kLayerMark, reinterpret_cast<HANDLE>(5));
  EXPECT_EQ(skin_prop::Number(window_, skin_prop::kLayerMark), 5);
  // Absent, then set, then removed: each time the same as the window's own.
  EXPECT_EQ(skin_prop::Number(window_, skin_prop::kWindowNumber), 0);
  skin_prop::SetNumber(window_, skin_prop::kWindowNumber, 3);
  EXPECT_EQ(skin_prop::Number(window_, skin_prop::kWindowNumber), 3);
  EXPECT_EQ(GetPropW(window_, skin_prop::kWindowNumber), reinterpret_cast<HANDLE>(3));
  skin_prop::Remove(window_, skin_prop::kWindowNumber);
  EXPECT_EQ(skin_prop::Number(window_, skin_prop::kWindowNumber), 0);
  EXPECT_EQ(GetPropW(window_, skin_prop::kWindowNumber), nullptr);
  // Windows asked about by the thousand do not push out the truth.
  for (int i = 0; i < 5000; ++i) skin_prop::Number(reinterpret_cast<HWND>(static_cast<INT_PTR>(0x7000000 + i)), skin_prop::kOwnerNumber);
  EXPECT_EQ(skin_prop::Number(window_, skin_prop::kLayerMark), 5);
  skin_prop::Remove(window_, skin_prop::kLayerMark);
}

}  // namespace
}  // namespace norvak
