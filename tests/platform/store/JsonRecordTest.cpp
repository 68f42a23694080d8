/*
 * Checks the conversion between JSON text and plain structs whose members are listed with
 * HH_JSON_RECORD. Reading fails at two levels: text that is not one valid JSON object gives no
 * record and a reason, while a single unsuitable member only leaves its own field at the struct's
 * default. Most tests read into KeyFile and compare it with an expected record; the last one
 * writes a record and reads it back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/store/JsonRecord.h"

// The key-binding file's record, declared outside any namespace as a game
// header may do.
struct GameKeyManagerRecord {
    bool CustomKey = false;
    int Shoot = 0, Restart = 0, Option = 0, MapSize = 0, DropItem = 0, Crouching = 0, Interaction = 0, Hide = 0,
        Start = 0, Lighter = 0;
};
// The names listed here are the member names looked up in the JSON. The macro is used at global
// scope for this struct and inside the namespace for KeyFile, so it has to work in both places.
HH_JSON_RECORD(GameKeyManagerRecord, CustomKey, Shoot, Restart, Option, MapSize, DropItem, Crouching, Interaction, Hide,
               Start, Lighter)

namespace hh {
namespace {

TEST(JsonRecord, the_key_binding_file_fills_all_eleven_fields_of_a_record_declared_outside_the_engine) {
    const auto r = ReadJsonRecord<GameKeyManagerRecord>(
        "{\"CustomKey\":true,\"Shoot\":323,\"Restart\":114,\"Option\":27,\"MapSize\":109,"
        "\"DropItem\":103,\"Crouching\":99,\"Interaction\":101,\"Hide\":104,\"Start\":32,\"Lighter\":108}");
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->CustomKey);
    // The ten numbers all differ, so two fields filled from each other's members would show.
    EXPECT_EQ((std::vector<int>{r->Shoot, r->Restart, r->Option, r->MapSize, r->DropItem, r->Crouching, r->Interaction,
                                r->Hide, r->Start, r->Lighter}),
              (std::vector<int>{323, 114, 27, 109, 103, 99, 101, 104, 32, 108}));
}

// Holds a field of each type the tests exercise: bool, int, float, double, string and lists of
// three element types. The non-zero default of Lighter tells a field left alone from one reset to
// zero.
struct KeyFile {
    bool CustomKey = false;
    int Shoot = 0;
    int Restart = 0;
    int Lighter = 9;  // a struct's own default stands when the member is missing
    float Volume = 0;
    double Precise = 0;
    std::string Name;
    std::vector<int> Codes;
    std::vector<float> Weights;
    std::vector<std::string> Tags;

    // Being defaulted, the comparison covers every field, including one added later.
    bool operator==(const KeyFile&) const = default;
};
HH_JSON_RECORD(KeyFile, CustomKey, Shoot, Restart, Lighter, Volume, Precise, Name, Codes, Weights, Tags)

TEST(JsonRecord, members_are_matched_by_name_and_unknown_ones_ignored) {
    // The members come in another order than the struct's. The Shoot inside "Nested" must not
    // replace the outer 323, and 1e-300 would become zero if it passed through a float.
    const auto r = ReadJsonRecord<KeyFile>(R"({
        "Tags": ["a", "b"], "CustomKey": true, "Shoot": 323, "Restart": -5, "Lighter": 108,
        "Volume": 0.25, "Precise": 1e-300, "Name": "日本\"x\"", "Codes": [97, 122], "Weights": [1, 0.5],
        "Grap": 103, "Nested": {"Shoot": 1}, "Unknown": [null]
    })");
    ASSERT_TRUE(r);
    KeyFile expected{true, 323, -5, 108, 0.25f, 1e-300, "日本\"x\"", {97, 122}, {1.0f, 0.5f}, {"a", "b"}};
    EXPECT_EQ(*r, expected);
}

TEST(JsonRecord, missing_members_leave_the_fresh_record_values) {
    const auto r = ReadJsonRecord<KeyFile>(R"({"Shoot": 32})");
    ASSERT_TRUE(r);
    KeyFile expected;
    expected.Shoot = 32;
    EXPECT_EQ(*r, expected);
    EXPECT_EQ(r->Lighter, 9);
}

TEST(JsonRecord, a_member_of_the_wrong_type_or_out_of_range_leaves_its_field_and_the_rest_is_read) {
    struct Case {
        std::string member;
        std::function<bool(const KeyFile&)> fieldUntouched;
    };
    const KeyFile fresh;
    // Numbers are refused rather than narrowed: 2147483648 is one past the largest int,
    // 18446744073709551615 would wrap to -1 and 4294967296 to 0, and 1e39 exceeds the largest
    // float, about 3.4e38. Lists are taken whole or not at all, so [1, "2", 3] leaves Codes empty
    // instead of holding 1 and 3.
    const std::vector<Case> cases = {
        {R"("CustomKey": 1)", [&](const KeyFile& r) { return r.CustomKey == fresh.CustomKey; }},
        {R"("CustomKey": "true")", [&](const KeyFile& r) { return r.CustomKey == fresh.CustomKey; }},
        {R"("Shoot": "323")", [](const KeyFile& r) { return r.Shoot == 0; }},
        {R"("Shoot": true)", [](const KeyFile& r) { return r.Shoot == 0; }},
        {R"("Shoot": null)", [](const KeyFile& r) { return r.Shoot == 0; }},
        {R"("Shoot": 3.5)", [](const KeyFile& r) { return r.Shoot == 0; }},
        {R"("Shoot": 2147483648)", [](const KeyFile& r) { return r.Shoot == 0; }},
        {R"("Shoot": -2147483649)", [](const KeyFile& r) { return r.Shoot == 0; }},
        {R"("Shoot": 18446744073709551615)", [](const KeyFile& r) { return r.Shoot == 0; }},
        {R"("Shoot": 1e10)", [](const KeyFile& r) { return r.Shoot == 0; }},
        {R"("Lighter": [108])", [](const KeyFile& r) { return r.Lighter == 9; }},
        {R"("Volume": 1e39)", [](const KeyFile& r) { return r.Volume == 0; }},
        {R"("Volume": "loud")", [](const KeyFile& r) { return r.Volume == 0; }},
        {R"("Name": 5)", [](const KeyFile& r) { return r.Name.empty(); }},
        {R"("Name": {"first": "x"})", [](const KeyFile& r) { return r.Name.empty(); }},
        {R"("Codes": [1, "2", 3])", [](const KeyFile& r) { return r.Codes.empty(); }},
        {R"("Codes": [1, 4294967296])", [](const KeyFile& r) { return r.Codes.empty(); }},
        {R"("Codes": 5)", [](const KeyFile& r) { return r.Codes.empty(); }},
        {R"("Tags": ["a", null])", [](const KeyFile& r) { return r.Tags.empty(); }},
        {R"("Weights": [[1]])", [](const KeyFile& r) { return r.Weights.empty(); }},
    };
    for (const Case& c : cases) {
        std::string error;
        // Restart follows the bad member, as in {"Shoot": 3.5, "Restart": 7}, so finding 7 there
        // proves that reading went on past it.
        const auto r = ReadJsonRecord<KeyFile>("{" + c.member + R"(, "Restart": 7})", &error);
        ASSERT_TRUE(r) << c.member << ": " << error;
        EXPECT_TRUE(c.fieldUntouched(*r)) << c.member;
        EXPECT_EQ(r->Restart, 7) << c.member;
    }
}

TEST(JsonRecord, an_integral_number_written_with_a_fraction_fills_an_int) {
    // What counts is the value, not the spelling: 3.0 and 1e2 are whole numbers, unlike the 3.5
    // refused above. The last line is the lowest int, one above the refused -2147483649.
    EXPECT_EQ(ReadJsonRecord<KeyFile>(R"({"Shoot": 3.0})")->Shoot, 3);
    EXPECT_EQ(ReadJsonRecord<KeyFile>(R"({"Shoot": 1e2})")->Shoot, 100);
    EXPECT_EQ(ReadJsonRecord<KeyFile>(R"({"Shoot": -2147483648})")->Shoot, -2147483648);
}

TEST(JsonRecord, text_that_is_not_a_json_object_gives_no_record_and_the_reason) {
    // Covers broken syntax, valid JSON that is not an object, a byte that is not UTF-8 inside a
    // string, and a complete object followed by more text.
    for (const std::string text : {"", "{", R"({"Shoot": })", R"({"Shoot": 1} trailing)", "[1, 2]", "5", "null",
                                   "{\"Name\": \"\xFF\"}", "{'Shoot': 1}"}) {
        std::string error;
        EXPECT_FALSE(ReadJsonRecord<KeyFile>(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(JsonRecord, deep_nesting_is_an_error_or_ignored_never_a_crash) {
    // These brackets are never closed, so the result must be an error; a parser that recursed once
    // per level could run out of stack first.
    EXPECT_FALSE(ReadJsonRecord<KeyFile>(std::string(60000, '[')));
    const std::string deep = std::string(20000, '[') + std::string(20000, ']');
    // Here the nesting is well formed, 20000 levels deep, but is no list of ints. It counts as a
    // member of the wrong type: Codes stays empty and the Shoot after it is still read.
    const auto r = ReadJsonRecord<KeyFile>(R"({"Codes": )" + deep + R"(, "Shoot": 1})");
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->Codes.empty());
    EXPECT_EQ(r->Shoot, 1);
}

TEST(JsonRecord, a_written_record_reads_back_the_same_in_declared_order) {
    // The values are chosen to be awkward: 0.3f and 0.1f have no exact binary form, the name needs
    // its quotes and newline escaped, and one tag is empty.
    KeyFile k{true, 113, -1, 0, 0.3f, -0.0, "Vethra's \"bat\"\n日本", {1, 2}, {0.1f}, {"", "x"}};
    const std::string text = WriteJsonRecord(k);
    const auto back = ReadJsonRecord<KeyFile>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, k);
    EXPECT_LT(text.find("CustomKey"), text.find("Shoot"));
    EXPECT_LT(text.find("Shoot"), text.find("Tags"));
    // Widened to double, 0.3f would print as 0.30000001192092896. The comma in the search makes
    // sure the digits stop after the 3.
    EXPECT_NE(text.find("0.3,"), std::string::npos) << "floats print short: " << text;
    // An indent of -1 puts the whole record on one line.
    EXPECT_EQ(WriteJsonRecord(KeyFile{}, -1).find('\n'), std::string::npos);
}

}  // namespace
}  // namespace hh
