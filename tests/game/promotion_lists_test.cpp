// The two promotion lists come from the network: any text must parse to something safe.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "promotion/promotion_lists.h"

using namespace promotion;

namespace {

const std::string kExit =
    "<ids>com.quorviks.one,com.quorviks.two,com.quorviks.three,com.quorviks.four</ids>"
    "<img>https://cdn.quorviks.example/exit.png</img>";

// The blank before "com.b.two" and the line end after the last URL are there on purpose: the
// parser must trim both.
const std::string kStart =
    "first=on|second=off|useCase=3|load=7|show=4|ids=com.a.one, com.b.two|newImg=http://x.example/n.png"
    "|adId=com.quorviks.ad|adImg=https://x.example/a.png\n";

// Text with bytes a list may hold but a C string cannot (NUL).
template <std::size_t N>
std::string bytes(const char (&text)[N]) {
  // `N` counts the closing zero byte of the literal, so `N - 1` drops just that one and keeps any
  // zero bytes inside. Building the string from the pointer alone would stop at the first of them.
  return std::string(text, N - 1);
}

}  // namespace

TEST(PromotionLists, WellFormedListsGiveEveryField) {
  const ExitList exit = parseExitList(kExit);
  EXPECT_EQ(exit.storeIds, (std::vector<std::string>{"com.quorviks.one", "com.quorviks.two", "com.quorviks.three",
                                                     "com.quorviks.four"}));
  EXPECT_EQ(exit.imageUrl, "https://cdn.quorviks.example/exit.png");

  const StartList start = parseStartList(kStart);
  EXPECT_EQ(start.switchOne, "on");
  EXPECT_EQ(start.switchTwo, "off");
  EXPECT_EQ(start.useCase, 3);
  EXPECT_EQ(start.load, 7);
  EXPECT_EQ(start.show, 4);
  EXPECT_EQ(start.newAppStoreIds, (std::vector<std::string>{"com.a.one", "com.b.two"}));
  EXPECT_EQ(start.newImageUrl, "http://x.example/n.png");
  EXPECT_EQ(start.adStoreId, "com.quorviks.ad");
  // The line end after the last field is not part of the URL.
  EXPECT_EQ(start.adImageUrl, "https://x.example/a.png");
}

TEST(PromotionLists, MalformedExitListsKeepOnlyWhatIsSafe) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> ids;
    std::string image;
  };
  // An exit list gives four places whatever the text holds, with an empty string where no usable
  // id was found.
  const std::vector<std::string> none(4, "");
  // Ids and image are read independently, so an unclosed `<ids>` still leaves the image URL
  // usable. A bad id empties its own place and does not move later ones up: the binary case gives
  // "", "", "a.b", "c.d". A fifth id is dropped.
  const std::vector<Case> cases = {
      {"empty", "", none, ""},
      {"no markers", "a.b,c.d,e.f,g.h", none, ""},
      {"ids never closed", "<ids>com.a.b,com.c.d<img>http://x.example/i.png</img>", none, "http://x.example/i.png"},
      {"too few ids", "<ids>com.a.b,com.c.d</ids><img>http://x.example/i.png</img>", {"com.a.b", "com.c.d", "", ""},
       "http://x.example/i.png"},
      {"too many ids", "<ids>a.a,b.b,c.c,d.d,e.e</ids>", {"a.a", "b.b", "c.c", "d.d"}, ""},
      {"ids that are not store ids", "<ids>com.ok.app,../../etc,rm -rf,javascript:x</ids>", {"com.ok.app", "", "", ""},
       ""},
      {"image not closed", "<ids>a.a,b.b,c.c,d.d</ids><img>http://x.example/i.png", {"a.a", "b.b", "c.c", "d.d"}, ""},
      {"file URL", "<ids>a.a,b.b,c.c,d.d</ids><img>file:///etc/passwd</img>", {"a.a", "b.b", "c.c", "d.d"}, ""},
      {"URL with blanks", "<ids>a.a,b.b,c.c,d.d</ids><img>http://x.example/a b.png</img>", {"a.a", "b.b", "c.c", "d.d"},
       ""},
      {"URL with a comma", "<ids>a.a,b.b,c.c,d.d</ids><img>http://x.example/a,b.png</img>", {"a.a", "b.b", "c.c", "d.d"},
       "http://x.example/a,b.png"},
      {"huge URL", "<ids>a.a,b.b,c.c,d.d</ids><img>http://x.example/" + std::string(5000, 'a') + "</img>",
       {"a.a", "b.b", "c.c", "d.d"}, ""},
      {"binary", bytes("<ids>\xff\xfe,\0\x01,a.b,c.d</ids><img>\x80\x81</img>"), {"", "", "a.b", "c.d"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ExitList list = parseExitList(c.text);
    EXPECT_EQ(list.storeIds, c.ids);
    EXPECT_EQ(list.imageUrl, c.image);
  }
}

TEST(PromotionLists, MalformedStartListsKeepOnlyWhatIsSafe) {
  struct Case {
    const char* name;
    std::string text;
    // An empty optional means that the field was missing or refused, which a plain number could
    // not tell from a real value.
    std::optional<int> useCase, load, show;
    std::string newImage, adId, adImage;
  };
  // Far too many digits for any integer type, so the parser must give no value instead of wrapping
  // round or throwing.
  const std::string huge(100000, '9');
  // Fields count by position, so a lone "useCase=2" is the first switch and sets no number. The
  // value starts after the last equals sign: "c=x=3" gives 3. Blanks around a number are trimmed,
  // but "5s" and "-1" are refused whole. `useCase` may be as large as 999999, while a `load` of 31
  // is refused and a `show` of 30 is kept.
  const std::vector<Case> cases = {
      {"empty", "", {}, {}, {}, "", "", ""},
      {"no separators", "useCase=2", {}, {}, {}, "", "", ""},
      {"too few fields", "a=on|b=on|c=2|d=5", 2, 5, {}, "", "", ""},
      {"empty values", "a=|b=|c=|d=|e=|f=|g=|h=|i=", {}, {}, {}, "", "", ""},
      {"values without names", "on|on|2|5|1|com.a.b|http://x.example/n.png|com.a.b|", 2, 5, 1,
       "http://x.example/n.png", "com.a.b", ""},
      {"several equals signs", "a=b=on|b=on|c=x=3|d=5|e=1|f=|g=|h=|i=", 3, 5, 1, "", "", ""},
      {"non-digits in numbers", "a=on|b=on|c=two|d=5s|e=-1|f=|g=|h=|i=", {}, {}, {}, "", "", ""},
      {"numbers with blanks", "a=on|b=on|c= 2 |d=5\r|e=1|f=|g=|h=|i=", 2, 5, 1, "", "", ""},
      {"huge number", "a=on|b=on|c=" + huge + "|d=999999|e=1000000|f=|g=|h=|i=", {}, {}, {}, "", "", ""},
      // The loading card may cover a level for half a minute at most, not for days.
      {"timings past their bounds", "a=on|b=on|c=999999|d=31|e=30|f=|g=|h=|i=", 999999, {}, 30, "", "", ""},
      {"bad URLs and id", "a=on|b=on|c=1|d=1|e=1|f=|g=ftp://x.example/n.png|h=com..bad|i=javascript:alert(1)", 1, 1,
       1, "", "", ""},
      {"extra fields", "a|b|1|2|3|f|g|h|i|j=9|k=9", 1, 2, 3, "", "", ""},
      {"binary", bytes("\xff=\0|\x80|\x01|2|3"), {}, 2, 3, "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const StartList list = parseStartList(c.text);
    EXPECT_EQ(list.useCase, c.useCase);
    EXPECT_EQ(list.load, c.load);
    EXPECT_EQ(list.show, c.show);
    EXPECT_EQ(list.newImageUrl, c.newImage);
    EXPECT_EQ(list.adStoreId, c.adId);
    EXPECT_EQ(list.adImageUrl, c.adImage);
  }
}

TEST(PromotionLists, NewAppIdsKeepOnlyStoreIdsAndAreBounded) {
  std::string many;
  for (int i = 0; i < 100; ++i) many += "com.app.n" + std::to_string(i) + ",";
  // `many` ends in a comma, which only adds one more empty entry. Unlike in the exit list, refused
  // entries take no place here: the empty one, "bad id" and "com.ok.two;rm" vanish, so
  // "com.app.n0" follows directly at index 1.
  const StartList list = parseStartList("a|b|1|1|1|com.ok.one,,bad id,com.ok.two;rm," + many + "|g|h|i");
  // ASSERT, because the lines below index into the list. It was offered 101 good ids, more than
  // the limit lets through.
  ASSERT_EQ(list.newAppStoreIds.size(), kMaxStoreIds);
  EXPECT_EQ(list.newAppStoreIds[0], "com.ok.one");
  EXPECT_EQ(list.newAppStoreIds[1], "com.app.n0");
}

TEST(PromotionLists, StoreIdsAreJavaPackageNames) {
  // At least two parts are needed, each starting with a letter; capitals, digits and underscores
  // may follow.
  for (const std::string good : {"com.quorviks.tovarin", "a.b", "Com.Example_1.x2"}) EXPECT_TRUE(isStoreId(good)) << good;
  for (const std::string bad : {"", "com", ".com.a", "com.a.", "com..a", "com.1a", "com.a-b", "com.a/b", "com.a b",
                                "com.a&x=1", "com.a?b", "1com.a", "_a.b"})
    EXPECT_FALSE(isStoreId(bad)) << bad;
  // "a." takes two characters, so this id has exactly `kMaxStoreIdLength` of them and the one
  // below has one more.
  EXPECT_TRUE(isStoreId("a." + std::string(kMaxStoreIdLength - 2, 'b')));
  EXPECT_FALSE(isStoreId("a." + std::string(kMaxStoreIdLength - 1, 'b')));

  EXPECT_EQ(storePageLink("com.quorviks.tovarin"), "https://play.google.com/store/apps/details?id=com.quorviks.tovarin");
  // An id that fails the check gives no link at all, so an "&" in a list cannot add a parameter to
  // the store address.
  EXPECT_EQ(storePageLink("com.a&referrer=evil"), "");
}
