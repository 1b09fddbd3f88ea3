#include "outbox/OutboxAddress.h"

#include <gtest/gtest.h>

namespace {

struct AddressCase
{
    const char* text;
    bool accepted;
    OutboxAddress::Kind kind;
    const char* file;
    const char* host;
    int port;
    const char* database;
    const char* user;
};

class OutboxAddressTest : public ::testing::TestWithParam<AddressCase>
{};

TEST_P(OutboxAddressTest, ReadsTheDatabaseOption)
{
    const AddressCase& c = GetParam();
    const OutboxAddressResult result = ParseOutboxAddress(c.text, "/data/Outbox.sqlite");
    ASSERT_EQ(result.address.has_value(), c.accepted) << c.text;
    if (!c.accepted) {
        EXPECT_FALSE(result.error.isEmpty());
        return;
    }
    EXPECT_EQ(result.address->kind, c.kind);
    EXPECT_EQ(result.address->file, c.file);
    EXPECT_EQ(result.address->host, c.host);
    EXPECT_EQ(result.address->port, c.port);
    EXPECT_EQ(result.address->database, c.database);
    EXPECT_EQ(result.address->user, c.user);
}

constexpr auto Sqlite = OutboxAddress::Kind::Sqlite;
constexpr auto Postgresql = OutboxAddress::Kind::Postgresql;

INSTANTIATE_TEST_SUITE_P(
    Cases, OutboxAddressTest,
    ::testing::Values(
        AddressCase{"", true, Sqlite, "/data/Outbox.sqlite", "", -1, "", ""},
        AddressCase{"  ", true, Sqlite, "/data/Outbox.sqlite", "", -1, "", ""},
        AddressCase{"/tmp/o.db", true, Sqlite, "/tmp/o.db", "", -1, "", ""},
        AddressCase{"sqlite:/tmp/o.db", true, Sqlite, "/tmp/o.db", "", -1, "", ""},
        AddressCase{"sqlite:", false, Sqlite, "", "", -1, "", ""},
        AddressCase{"postgresql://db.example:5433/sms", true, Postgresql, "", "db.example", 5433,
                    "sms", ""},
        AddressCase{"postgres://ann:secret@10.0.0.5/sms", true, Postgresql, "", "10.0.0.5", -1,
                    "sms", "ann"},
        AddressCase{"postgresql:///sms?host=/tmp/pg%20socket", true, Postgresql, "",
                    "/tmp/pg socket", -1, "sms", ""},
        AddressCase{"postgresql:///q?host=/run/pg&user=quillon", true, Postgresql, "", "/run/pg",
                    -1, "q", "quillon"},
        AddressCase{"postgresql://db.example/", false, Postgresql, "", "", -1, "", ""},
        AddressCase{"postgresql://db.example/a/b", false, Postgresql, "", "", -1, "", ""},
        AddressCase{"mysql://db.example/sms", false, Sqlite, "", "", -1, "", ""}));

} // namespace
