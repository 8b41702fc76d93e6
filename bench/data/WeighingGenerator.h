#pragma once

#include <QString>

class Connection;

// Fills a working database with realistic history: a few hundred companies and products,
// about 2 % open weighings and the rest completed, each completed one with its backup row.
namespace WeighingGenerator {
void fill(Connection& connection, int weighings, int companies = 300, int products = 200);
}
