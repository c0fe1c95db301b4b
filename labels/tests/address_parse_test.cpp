/*
 * Runs a table of one-line addresses through the city and state parsers and compares both
 * upper-case results.
 */
#include "labels/address_parse.h"

#include <gtest/gtest.h>

namespace brisko {
namespace {

struct AddressCase {
  const char* line;
  const char* city;
  const char* state;
};

TEST(AddressParse, CityAndStateOfOneLineAddresses) {
  // Without a ZIP after them neither part is taken: "Denver CO" gives "?" twice, "Denver CO 80202"
  // gives DENVER and CO.
  const AddressCase cases[] = {
      {"Springfield, IL 62704", "SPRINGFIELD", "IL"},
      {"St. Paul MN 55101", "ST PAUL", "MN"},
      {"Boston", "?", "?"},
      {"Denver CO", "?", "?"},
      {"Denver CO 80202", "DENVER", "CO"},
      {"", "?", "?"},
      {"  Salt Lake City UT 84101-1234 ", "SALT LAKE CITY", "UT"},
      {"Toronto Ontario M5V 3L9", "TORONTO", "ONTARIO"},
      {"12345", "?", "?"},
      {"Reno,NV 89501", "RENO", "NV"},
  };
  for (const AddressCase& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(ParseCity(c.line), c.city);
    EXPECT_EQ(ParseState(c.line), c.state);
  }
}

}  // namespace
}  // namespace brisko
