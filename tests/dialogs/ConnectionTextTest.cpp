// The texts of a connection test.

#include "dialogs/ConnectionTest.h"

#include <gtest/gtest.h>

// Pins both exact texts: the error number and message, or the server version, follow a blank line
// after the headline.
TEST(ConnectionTextTest, MessagesOfTheTest) {
    EXPECT_EQ(ConnectionFailureText(1045, "Access denied"),
              "Failed to connect to the MySQL server!\n\nError NO. 1045\nAccess denied");
    EXPECT_EQ(ConnectionSuccessText("10.11.6-MariaDB"),
              "Successfully connected to the MySQL server!\n\nMySQL version: 10.11.6-MariaDB");
}
