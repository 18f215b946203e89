#pragma once
// The hub's score server addresses: built once at start-up from the server's base address, and
// the store redirect the rate button and shared links open.

#include <string>

namespace dashra {

// Sets every Modules::link* from the base ("http://host:port"; trailing "/" are dropped so that
// each path is joined with exactly one). An empty base leaves the addresses empty: no server.
void SetScoreServerLinks(std::string base);

// linkChange followed by linkStoreGame: the server answers it with a redirect to the store page.
// Empty while the game runs without a score server.
std::string StoreRedirectAddress();

}  // namespace dashra
