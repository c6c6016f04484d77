/*
 * Checks the XML layer that emitter files are read and written with: typed attributes, navigation,
 * editing, parse errors, and loading and saving. Small documents are built or parsed in memory and
 * compared as printed text. The file tests use the particle fixture because its api gives engXml
 * access to files and wide strings. Several expectations pin down how odd input is read, since
 * existing documents may depend on it.
 */
#include <gmock/gmock.h>

#include <sstream>

#include "core/particle_fixture.h"
#include "core/xml/eng_xml.h"
#include "engine/files/files.h"
#include "support/full_disk.h"

using testing::ElementsAre;

namespace {

std::string Printed(const engXml& xml) {
  std::ostringstream out;
  out << xml;
  return out.str();
}

std::string Repeated(const std::string& text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += text;
  return result;
}

// What `value` is after the text was read into it, and whether the read succeeded.
template <typename T>
std::pair<T, bool> Read(const char* text, T value = {}) {
  // The value passed in is also what comes back when the read fails, which lets a test see that
  // the output was left alone.
  engXml xml;
  xml.SetRoot("a").Set("v", text);
  const bool read = xml.Root().Get("v", &value);
  return {value, read};
}

TEST(Xml, ReadsAttributesOrLeavesTheOutputAlone) {
  // Text that is not a number reads as 0 and still counts as read, so "true" becomes false.
  EXPECT_EQ(Read("abc", 5), std::pair(0, true));
  EXPECT_EQ(Read(nullptr, 5), std::pair(5, false));
  EXPECT_EQ(Read("true", true), std::pair(false, true));
  // Too large for 16 bits, so it wraps round: 70000 - 65536 is 4464.
  EXPECT_EQ(Read<unsigned short>("70000").first, 4464);
  EXPECT_EQ(Read<unsigned>("4000000000").first, 4000000000u);
  EXPECT_EQ(Read<vec2<float>>("1.5||2"), std::pair(vec2<float>(1.5f, 2), true));
  // A vector needs exactly two parts, with empty ones skipped as above. Colours are more tolerant:
  // a missing alpha is 255 and a surplus part is ignored.
  EXPECT_EQ(Read("1|2|3", vec2<int>(7, 7)), std::pair(vec2<int>(7, 7), false));
  EXPECT_EQ(Read<rect2<int>>("1|2|3|4").first, rect2<int>(1, 2, 3, 4));
  EXPECT_EQ(Read<TBaseColor<int>>("1|2|3").first, TBaseColor<int>(1, 2, 3, 255));
  EXPECT_EQ(Read<TBaseColor<float>>("1|2|3|0.5|9").first, TBaseColor<float>(1, 2, 3, 0.5f));
  EXPECT_FALSE(Read<TBaseColor3<int>>("1|2").second);
  // Lists are added to what the array already holds.
  EXPECT_THAT(Read("a||b", StringArray{"first"}).first, ElementsAre("first", "a", "b"));
  EXPECT_FALSE(Read<BaseString<wchar_t>>("no interface").second);
}

TEST(Xml, BuildsADocumentAfterAFailedParse) {
  engXml xml;
  EXPECT_FALSE(xml.Parse("<half><way></half>"));
  EXPECT_FALSE(xml.IsValid());
  EXPECT_TRUE(xml.Root().Empty());

  xml.SetRoot("draft");
  // Setting the root again replaces "draft" and anything below it.
  engXmlNode item = xml.SetRoot("store").AddChild("item");
  item.Set("v", vec2<float>(0.5f, 2));
  // An alpha of 255 is not written, as reading supplies it. The empty list further down writes no
  // attribute at all.
  item.Set("opaque", TBaseColor<int>(1, 2, 3, 255));
  item.Set("clear", TBaseColor<int>(1, 2, 3, 4));
  item.Set("list", StringArray{"a", "", "b"});
  item.Set("none", StringArray{});
  item.Set("flag", true);
  // Unsigned numbers are printed as signed ones, so this comes out as -1.
  item.Set("big", 4294967295u);
  item.SetText("a<b");
  EXPECT_EQ(Printed(xml),
            R"(<?xml version="1.0" encoding="utf-8" standalone="yes" ?><store>)"
            R"(<item v="0.500000|2" opaque="1|2|3" clear="1|2|3|4" list="a||b" flag="1" big="-1">)"
            R"(a&lt;b</item></store>)");
}

TEST(Xml, NavigatesAndEdits) {
  engXml xml;
  ASSERT_TRUE(xml.Parse(R"(<r><a n="1" k="TWO"><b><c>deep</c></b></a><x/><a n="2"/><!--a--></r>)"));
  engXmlNode root = xml.Root();
  // Both kinds of slash separate names, and extra ones are ignored.
  EXPECT_STREQ(root.Find("/a\\b//c/").Text(), "deep");
  // A path that leads nowhere yields an empty node, on which further calls are harmless and return
  // nothing.
  EXPECT_EQ(root.Find("a/z/c").Child().Get("n"), nullptr);
  EXPECT_TRUE(root.LastChild().Empty());
  EXPECT_STREQ(root.LastChild("a").Prev("a").Get("n"), "1");
  const char* names[] = {"one", "two"};
  // Names are compared without regard to case, so "TWO" is entry 1. A value not in the list gives
  // the default passed last.
  EXPECT_EQ(root.Child().GetType("k", names, 2, -1), 1);
  EXPECT_EQ(root.Child().GetType("n", names, 2, -1), -1);

  engXmlNode detached;
  engXmlNode first = root.Child();
  first.CopyTo(&detached);
  // The source lies inside the node it replaces, so it has to be copied before the old content
  // goes.
  first.Child().CopyTo(&first);
  engXmlNode grandchild = first.Child();
  // Only direct children can be removed, even when the node does lie below this one.
  EXPECT_FALSE(root.RemoveChild(&grandchild));
  EXPECT_TRUE(root.RemoveChild("x"));
  root.Child("a").ClearAttributes();
  EXPECT_EQ(Printed(xml), "<r><b><c>deep</c></b><a /><!--a--></r>");
  // The detached copy owns its content and must outlive the document.
  xml.Clear();
  EXPECT_THAT(detached.AttributeArray(), ElementsAre("n", "k"));
  EXPECT_STREQ(detached.Find("b/c").Text(), "deep");
}

TEST(Xml, HostileTextIsAParseError) {
  engXml xml;
  // In the later ones the parser does not take the end tag for one.
  for (const char* level :
       {"<a>", "<a><!-- </a> -->", "<a b='</a>'>", "<a>&#x</a>x41;", "<a>text<?xml?><!b>"}) {
    // Nesting 200,000 deep has to end in a parse error and not use up the stack. The last line
    // shows that depth is what counts: 10,000 siblings at level 100 are accepted.
    EXPECT_FALSE(xml.Parse(Repeated(level, 200'000) + Repeated("</a>", 200'000))) << level;
  }
  // The final byte begins a four-byte UTF-8 character that the text ends in the middle of.
  EXPECT_FALSE(xml.Parse("<?xml version='1.0' encoding='utf-8'?><a>\xf0"));
  EXPECT_TRUE(xml.Parse(Repeated("<a>", 100) + Repeated("<b/>", 10'000) + Repeated("</a>", 100)));
}

using XmlFiles = ParticleTest;

TEST_F(XmlFiles, SavesAndLoadsWideText) {
  const std::string path = engine::files::writablePath() + "wide.xml";
  engXml saved(&api);
  saved.SetRoot("r").Set("words", StringuArray{L"\u043b\u0443\u0433", L"\u00e9"});
  ASSERT_TRUE(saved.Save(path));
  // The path runs through a file as if it were a folder, so it cannot be opened.
  EXPECT_FALSE(saved.Save(path + "/no/such/folder.xml"));

  engXml loaded(&api);
  ASSERT_TRUE(loaded.Load(path));
  EXPECT_STREQ(loaded.Root().GetU("words"), L"\u043b\u0443\u0433|\u00e9");
  // The file exists, but without the interface it cannot be loaded.
  EXPECT_FALSE(engXml().Load(path));

  // In force until the end of the test; Save has to report that the data could not be written.
  const FullDisk full;
  EXPECT_FALSE(saved.Save(path));
}

TEST_F(XmlFiles, LogsWhyAFileDidNotLoad) {
  AddAsset("tiny.xml", "<a><b");
  engXml xml(&api);
  EXPECT_FALSE(xml.Load("missing.xml"));
  EXPECT_FALSE(xml.Load("tiny.xml"));
  // The small size is only reported: parsing still goes ahead and adds its own error before the
  // closing message.
  EXPECT_THAT(LogLines(), ElementsAre("engXml::Load() Can't open file 'missing.xml'",
                                      "engXml::Load() Error loading file 'tiny.xml'. Too small file size 5",
                                      testing::StartsWith("engXml::Parse() Parse error '"),
                                      "engXml::Load() Error parse file 'tiny.xml'"));
}

}  // namespace
