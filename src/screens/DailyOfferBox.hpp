#pragma once
// What the missions box and the challenge box have in common: a record of the day fetched from
// the score server, offered, taken, shown as current, abandoned for a fresh one. The box has three
// looks: no content (the "no record" text, the button applies), an offer (the content area
// filled from the record the server sent, the button applies) and the current record (the
// content area filled from the record in use, the button cancels); the content area and the
// no-content text are never shown together.
//
// The component sits on a node that stays active while the menu is up (the page's box canvas), so
// that a query keeps waiting while its box is closed; messageBox is the box itself.

#include <string>
#include <string_view>

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"

namespace dashra {

class Image;
class Node;
class Text;

class DailyOfferBox : public Component {
 public:
  Node* messageBox = nullptr;     // the animated box; "TriClose" closes it
  Node* parentContent = nullptr;  // the record's content
  Image* imageButApplyCancel = nullptr;
  // The button's tints: the layout's green to apply, red to cancel.
  Color colorApply{0x25 / 255.0f, 0xc4 / 255.0f, 0x5a / 255.0f, 1},
      colorCancel{1, 0x4b / 255.0f, 0x5c / 255.0f, 1};
  float requestTime = 0.1f;  // seconds between polls of the server query
  float maxTime = 10.0f;     // seconds of counted polling
  Text *textTitle = nullptr, *textInfo = nullptr, *textNote = nullptr, *textNoContent = nullptr,
       *textApplyCancel = nullptr;

  // Refreshes the box (the main page calls it with false at each return to the menu): the record
  // in use shown as current without a query when the day is not a fresh one, else a server query.
  void StartShowMessage(bool updateLanguages);
  // Titles and texts in the current language (before the box opens).
  void UpdateLanguage();
  void HandleFailLoad();
  // The box's two buttons (the close button's answer is also the back key's).
  void ButtonApplyCancelClick();
  void ButtonCloseClick();

 protected:
  // Where a record kind keeps its state in the hub, and what it is called.
  struct Record {
    std::string_view table;  // the query's "table" value
    const std::string* link;
    std::string *use, *offered, *old;
    bool *fresh, *autoGet;
    void (*save)();      // stores *use
    void (*setValue)();  // parses *use into the hub (the current look)
    void (*reset)();     // the same, with the progress restarted (taking a record)
    const char *titleKey, *infoKey, *noteKey, *noContentKey;
  };
  virtual const Record& Kind() const = 0;
  // Whether the game can use the server's record (the field count and what it names).
  virtual bool Usable(const std::string& record) const = 0;
  // The content area from a record.
  virtual void SetValueContent(const std::string& record) = 0;

  // The waiting task of the server query; its answer switches the look.
  void StartQuery();
  // Takes the offered record as the one in use.
  void TakeOffer();

 private:
  void OnAnswer(const std::string& text);
  void ShowContent(bool shown);
  void SetButton(bool cancel);
  bool ButtonCancels() const;
};

}  // namespace dashra
