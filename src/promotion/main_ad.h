#pragma once
// The main menu's panel: the privacy button with its notice, and a copy of the exit panel.
//
// Creating it closes the touch gate for the menu's first 4.0 s (a panel closed in them does not
// open it sooner) and, when a start list was received earlier, asks the server again to decide
// on the privacy button and "isAdShowing".
// The privacy button slides the notice in; its cross or OK slide it out, its link opens the
// privacy page. The back key closes a notice opened early in the panel's life, and otherwise
// opens and closes the exit panel, whose "yes" ends the app. While the notice or the exit panel
// is shown it takes every touch, so the menu below answers none; otherwise it claims none.
// "isAdShowing" tells the menu a panel is up.
#include <string>

#include "engine/menu.h"
#include "engine/timeline.h"
#include "promotion/entry_gate.h"
#include "promotion/exit_panel_view.h"
#include "toolkit/load_ad.h"

class mainAd : public loadAd {
 public:
  // Seconds the touch gate stays closed once the main menu is entered.
  static constexpr double kBusySeconds = 4.0;
  // Presses of the back key, counted over the panel's life, that only close the notice.
  static constexpr int kNoticeOnlyPresses = 2;

  // The panel for the main menu `host` (`menu`, may be null, is disabled while its exit panel
  // is open). The host adds it on top of itself. Null only when memory runs out or `host` is null.
  static engine::Ref<mainAd> createmainAd(engine::Menu* menu, engine::Layer* host);

  bool isNoticeOpen() const { return noticeOpen_; }
  bool isExitOpen() const { return exitOpen_; }
  // The notice or the exit panel is open, or one of them closed and has not yet settled: the
  // panel takes every touch then.
  bool covering() const { return noticeOpen_ || exitOpen_ || settling_ > 0; }
  const promotion::ExitPanelView& exitView() const { return exitView_; }

 private:
  bool setUpPanel(engine::Menu* menu, engine::Layer* host);
  void lookUpNodes();
  void startListAnswered(bool answered);
  bool touchOnPanel(const engine::Touch& touch);
  void backPressed();
  void openNotice();
  // Slides the notice out; after `delay` s the gate opens, "isAdShowing" is false, the menu on.
  void closeNotice(double delay);
  void followLink();
  void openExit();
  void closeExitByBack();
  void closeExitByNo();
  // After `delay` s: the touch gate opens (not before the menu's first 4.0 s are over),
  // "isAdShowing" = false and the host menu is enabled.
  void settleAfter(double delay);
  void playPanel(const std::string& animation);
  bool privacyButtonShown() const;
  void setShown(engine::Node* node, bool shown);

  engine::WeakRef<engine::Layer> host_;
  engine::WeakRef<engine::Menu> menu_;
  engine::WeakRef<engine::Node> root_;
  engine::Ref<engine::Timeline> timeline_;
  engine::WeakRef<engine::Node> ad_;
  engine::WeakRef<engine::Node> adCross_;
  engine::WeakRef<engine::Node> newImg_;
  engine::WeakRef<engine::Node> newAppImages_;
  engine::WeakRef<engine::Node> privacyBtn_;
  engine::WeakRef<engine::Node> modal_;
  engine::WeakRef<engine::Node> modalCross_;
  engine::WeakRef<engine::Node> link_;
  engine::WeakRef<engine::Node> btnOk_;
  promotion::ExitPanelView exitView_;
  std::string switchOne_;
  std::string switchTwo_;
  int backPresses_ = 0;
  bool onMain_ = false;
  bool adComplete_ = false;
  bool exitComplete_ = false;
  bool thumbComplete_ = false;
  bool noticeOpen_ = false;
  bool exitOpen_ = false;
  promotion::EntryGate entry_;  // the menu's first kBusySeconds
  int settling_ = 0;  // closes whose settling delay has not yet passed
};
