/*
 * Shows a category's items page by page on a panel and reports which one a touch picks. Layout and
 * panel have to be set before the thumbnails are built, since building reads the counts, slots and
 * folders and adds the sprites to the panel. The thumbnails start hidden, and after that changing
 * category or page only switches their visibility. A touch is tried against the category buttons,
 * then the arrows, then the visible thumbnails.
 */
#include "levels/kit/item_grid.h"

#include <algorithm>

#include "engine/log.h"
#include "toolkit/animations.h"

using namespace engine;

namespace kit {

namespace {
constexpr const char* kClick = "selection.mp3";
constexpr int kThumbnailZ = 3;
}  // namespace

void ItemGrid::setLayout(Layout layout) {
  layout_ = std::move(layout);
  // Negative counts become 0, so the size products and unsigned casts further on cannot turn into
  // huge values.
  layout_.itemsPerPage = std::max(0, layout_.itemsPerPage);
  if (static_cast<int>(layout_.slots.size()) < layout_.itemsPerPage) {
    logFormat("item grid: %d slots for %d items a page; the missing slots stay at the panel's corner",
              static_cast<int>(layout_.slots.size()), layout_.itemsPerPage);
    layout_.slots.resize(static_cast<std::size_t>(layout_.itemsPerPage));
  }
  layout_.categoryCount = std::max(0, layout_.categoryCount);
  layout_.pageCount = std::max(0, layout_.pageCount);
  // A short folder list is padded with empty names, so every valid category can index it.
  if (static_cast<int>(layout_.folders.size()) < layout_.categoryCount)
    layout_.folders.resize(static_cast<std::size_t>(layout_.categoryCount));
  gridCategory_ = 0;
  gridPage_ = 0;
}

void ItemGrid::setPanel(Node* panel, Node* up, Node* down) {
  panel_ = panel;
  up_ = up;
  down_ = down;
}

void ItemGrid::setCategoryButtons(std::vector<Node*> buttons) { buttons_.assign(buttons.begin(), buttons.end()); }

// A button that no longer exists stays in the list as null, so positions still match category
// numbers.
std::vector<Node*> ItemGrid::categoryButtons() const {
  std::vector<Node*> buttons;
  for (const WeakRef<Node>& button : buttons_) buttons.push_back(button.get());
  return buttons;
}

Node* ItemGrid::categoryButton(int index) const {
  return index >= 0 && index < static_cast<int>(buttons_.size()) ? buttons_[index].get() : nullptr;
}

// Flat position, ordered by category, then page, then slot. With 2 pages of 6 items, category 1,
// page 1, slot 2 is (1 * 2 + 1) * 6 + 2 = 20.
std::size_t ItemGrid::index(int category, int page, int slot) const {
  return (static_cast<std::size_t>(category) * layout_.pageCount + page) * layout_.itemsPerPage + slot;
}

std::string ItemGrid::thumbnailImage(int category, int item) const {
  return layout_.folders[category] + "small/" + std::to_string(item) + ".png";
}

std::string ItemGrid::itemImage(int category, int item) const {
  if (category < 0 || category >= layout_.categoryCount || item < 0) return "";
  return layout_.folders[category] + std::to_string(item) + ".png";
}

Sprite* ItemGrid::thumbnail(int category, int page, int slot) const {
  if (category < 0 || category >= layout_.categoryCount || page < 0 || page >= layout_.pageCount || slot < 0 ||
      slot >= layout_.itemsPerPage)
    return nullptr;
  // The size test covers a call made before buildThumbnails has filled the list.
  const std::size_t i = index(category, page, slot);
  return i < items_.size() ? items_[i].get() : nullptr;
}

void ItemGrid::buildThumbnails() {
  items_.assign(static_cast<std::size_t>(layout_.categoryCount * layout_.pageCount * layout_.itemsPerPage), {});
  Node* panel = panel_.get();
  if (!panel) {
    logLine("item grid: no panel to put the thumbnails in");
    return;
  }
  for (int c = 0; c < layout_.categoryCount; ++c)
    for (int p = 0; p < layout_.pageCount; ++p)
      for (int s = 0; s < layout_.itemsPerPage; ++s) {
        // Item numbers run on across the pages of a category: with 6 a page, slot 2 of page 1 is
        // item 8. File names, tags and the chosen callback use this number.
        const int item = p * layout_.itemsPerPage + s;
        Ref<Sprite> sprite = Sprite::create(thumbnailImage(c, item));
        // A picture that can't be loaded leaves its cell empty, and the other items keep their
        // places.
        if (!sprite) continue;
        sprite->setPosition(layout_.slots[s]);
        sprite->setTag(item);
        sprite->setName("item_" + std::to_string(c) + "_" + std::to_string(item));
        sprite->setVisible(false);
        panel->add(sprite, kThumbnailZ);
        items_[index(c, p, s)] = sprite.get();
      }
}

void ItemGrid::setFolders(std::vector<std::string> folders) {
  // Cut or padded to the category count, as the loops below index one folder per category.
  folders.resize(static_cast<std::size_t>(layout_.categoryCount));
  layout_.folders = std::move(folders);
  for (int c = 0; c < layout_.categoryCount; ++c)
    for (int p = 0; p < layout_.pageCount; ++p)
      for (int s = 0; s < layout_.itemsPerPage; ++s)
        if (Sprite* sprite = thumbnail(c, p, s)) sprite->setImage(thumbnailImage(c, p * layout_.itemsPerPage + s));
}

// Only the selection changes here; the thumbnails follow at the next gridFun. A number out of
// range keeps the current category, and the page stays as it was.
void ItemGrid::setGridCategory(int category) {
  if (category >= 0 && category < layout_.categoryCount) gridCategory_ = category;
}

void ItemGrid::setGridPage(int page) {
  if (page >= 0 && page < layout_.pageCount) gridPage_ = page;
}

void ItemGrid::gridFun() {
  // Everything is hidden first, whatever category or page was showing, so only the selected page
  // remains visible.
  for (auto& item : items_)
    if (Sprite* sprite = item.get()) sprite->setVisible(false);
  for (int s = 0; s < layout_.itemsPerPage; ++s) {
    sounds_.stopAllEffect();
    if (Sprite* sprite = thumbnail(gridCategory_, gridPage_, s)) sprite->setVisible(true);
  }
}

void ItemGrid::gridFunOut() {
  for (auto& item : items_)
    if (Sprite* sprite = item.get()) sprite->setVisible(false);
  if (Node* panel = panel_.get()) panel->setVisible(false);
}

ItemGrid::Hit ItemGrid::touch(Point touch, const ItemChosen& chosen) {
  Node* panel = panel_.get();
  for (int b = 0; b < static_cast<int>(buttons_.size()); ++b) {
    Node* button = buttons_[b].get();
    if (!button || !button->visible() || !toolkit::boxHolds(button, touch)) continue;
    // The button's index is the category. An index beyond the last category leaves the selection
    // alone, but the grid still opens.
    setGridCategory(b);
    if (panel) panel->setVisible(true);
    gridFun();
    // Played after gridFun, which stops all effects and would cut the click off.
    sounds_.playEffect(kClick);
    return Hit::Category;
  }
  // Without pages the wrap-around below would divide by zero.
  if (!panel || layout_.pageCount <= 0) return Hit::None;
  // Arrows and thumbnails are children of the panel; their rectangles are in the panel's parent's space.
  const Point at = toolkit::inParentSpace(panel, touch);
  Node* up = up_.get();
  if (up && up->visible() && toolkit::rectHolds(Animations::getChildRect(panel, up), at)) {
    // Wraps forward: with 3 pages, page 2 is followed by page 0.
    gridPage_ = (gridPage_ + 1) % layout_.pageCount;
    gridFun();
    return Hit::PageUp;
  }
  Node* down = down_.get();
  if (down && down->visible() && toolkit::rectHolds(Animations::getChildRect(panel, down), at)) {
    gridPage_ = gridPage_ - 1;
    // Wraps backward: with 3 pages, page 0 becomes -1 and then 2.
    if (gridPage_ == -1) gridPage_ = layout_.pageCount - 1;
    gridFun();
    return Hit::PageDown;
  }
  Hit hit = Hit::None;
  for (int p = 0; p < layout_.pageCount; ++p)
    for (int s = 0; s < layout_.itemsPerPage; ++s) {
      Sprite* sprite = thumbnail(gridCategory_, p, s);
      // Visibility is what limits the test to the page on show, since the loops run over all
      // pages. The panel is checked again for each sprite, so a callback that hides the grid ends
      // further hits.
      if (!sprite || !sprite->visible() || !panel->visible()) continue;
      if (!toolkit::rectHolds(Animations::getChildRect(panel, sprite), at)) continue;
      sounds_.playEffect(kClick);
      hit = Hit::Item;
      if (chosen) chosen(gridCategory_, p * layout_.itemsPerPage + s, sprite);
      break;  // the test goes on with the next page
    }
  return hit;
}

}  // namespace kit
