#pragma once
// The race's part of the main page: the room manager (created here, as the scene has none), the
// find-opponent box, the race view panel and the race result box, and the hooks between them,
// the main page and the hero. Called by SceneWiring with the page before it wakes.

namespace dashra {

class Node;
class PageMainGame;

void WireRace(Node& page, PageMainGame& main);

}  // namespace dashra
