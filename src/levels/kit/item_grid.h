#pragma once
// The item grid of the grooming levels (2 to 5) and of the music stage: thumbnails of
// categories × pages × slots in a panel node, category buttons that open a category, and two
// page arrows that wrap around. A level gives its own sizes, folders and nodes; the grid keeps
// the thumbnails, the category and the page shown.
//
// Thumbnails are folder + "small/" + item + ".png", the full image folder + item + ".png", with
// item = page × itemsPerPage + slot. Each thumbnail is added to the panel at z-order 3, tagged
// with its item number and named "item_<category>_<item>".
#include <functional>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "toolkit/hit_test.h"
#include "toolkit/music.h"

namespace kit {

class ItemGrid {
 public:
  struct Layout {
    int categoryCount = 0;
    int pageCount = 0;
    int itemsPerPage = 0;
    std::vector<engine::Point> slots;  // itemsPerPage positions in the panel's space
    std::vector<std::string> folders;  // categoryCount folders, each ending in "/"
  };
  // What the grid touch test hit.
  enum class Hit { None, Category, PageUp, PageDown, Item };
  using ItemChosen = std::function<void(int category, int item, engine::Sprite* thumbnail)>;

  // `sounds` plays the grid's clicks and stops effects on a page change; it must outlive the grid.
  explicit ItemGrid(Music& sounds) : sounds_(sounds) {}

  // The sizes, slot positions and folders; resets the category and the page to 0.
  void setLayout(Layout layout);
  // The panel holding the thumbnails and its arrows (each may be null: nothing is then shown or hit).
  void setPanel(engine::Node* panel, engine::Node* up, engine::Node* down);
  // Category button b opens category b.
  void setCategoryButtons(std::vector<engine::Node*> buttons);
  // Creates every thumbnail (hidden) in the panel. A missing thumbnail leaves its slot empty.
  void buildThumbnails();
  // Changes the folders and gives every thumbnail its picture from them (same sizes).
  void setFolders(std::vector<std::string> folders);

  // Hides every thumbnail, then shows the current page of the current category; all sound
  // effects are stopped once per shown slot, so a page change silences what was playing.
  void gridFun();
  // Hides every thumbnail and the panel.
  void gridFunOut();

  // The grid touch test at the world point `touch`, in this order: a shown category button
  // (opens its category: shows the panel, gridFun, "selection.mp3"), the up arrow (page + 1,
  // wrapping), the down arrow (page - 1, wrapping), then every shown thumbnail of the current
  // category while the panel is shown ("selection.mp3" and `chosen` for each hit; only the
  // shown page can be hit). Returns the first kind of hit; arrows and category buttons end the
  // test at once.
  Hit touch(engine::Point touch, const ItemChosen& chosen);

  // folder + item + ".png" of `category`; "" outside the layout.
  std::string itemImage(int category, int item) const;
  // The thumbnail of [category][page][slot], or null.
  engine::Sprite* thumbnail(int category, int page, int slot) const;
  int categoryCount() const { return layout_.categoryCount; }
  engine::Node* panel() const { return panel_.get(); }
  engine::Node* categoryButton(int index) const;
  // The category buttons in order; null for one that is missing or gone.
  std::vector<engine::Node*> categoryButtons() const;
  void setGridCategory(int category);
  void setGridPage(int page);

 private:
  std::size_t index(int category, int page, int slot) const;
  std::string thumbnailImage(int category, int item) const;

  Music& sounds_;
  Layout layout_;
  engine::WeakRef<engine::Node> panel_;
  engine::WeakRef<engine::Node> up_;
  engine::WeakRef<engine::Node> down_;
  std::vector<engine::WeakRef<engine::Node>> buttons_;  // of the level's tree
  std::vector<engine::WeakRef<engine::Sprite>> items_;  // [category][page][slot], flattened
  int gridCategory_ = 0;
  int gridPage_ = 0;
};

}  // namespace kit
