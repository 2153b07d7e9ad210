#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/DisplayObject.h"

class Image;
class Sprite;
class Text;
class Rect;
class Line;
class Button;
class ScrollView;
class Spinner;
struct SpriteSheet;
struct SpriteSequence;
struct ScrollOptions;

// A group draws its children in the order they were added (later ones on top). It has no size of
// its own; its anchor is ignored and its origin is (x, y) in the parent.
class Group : public DisplayObject {
  public:
    explicit Group(Stage& stage) : DisplayObject(stage) { anchorX = anchorY = 0; }
    ~Group() override;

    // Adds obj on top of the children and returns it.
    template <class T>
    T* add(std::unique_ptr<T> obj) {
        T* raw = obj.get();
        insert(std::move(obj));
        return raw;
    }
    void insert(std::unique_ptr<DisplayObject> obj);
    // Takes child out without destroying it (to move it to another group); nullptr if not a child.
    std::unique_ptr<DisplayObject> release(DisplayObject* child);
    // Destroys every child.
    void clear();

    // The usual objects, created on top of the children.
    Group* newGroup();
    Image* newImage(const std::string& file);
    Sprite* newSprite(std::shared_ptr<const SpriteSheet> sheet, std::vector<SpriteSequence> sequences);
    Text* newText(std::string text, std::string font, double fontSize);
    Rect* newRect(double width, double height);
    Line* newLine(Point from, Point to);
    Button* newButton(const std::string& normalFile, const std::string& pressedFile, std::string id);
    ScrollView* newScrollView(const ScrollOptions& options);
    Spinner* newSpinner(double size);

    std::size_t childCount() const override { return children_.size(); }
    DisplayObject* childAt(std::size_t i) const override { return children_[i].get(); }
    std::size_t numChildren() const { return children_.size(); }
    bool hasOwnArea() const override { return false; }

    // The width and height spanned by the children, from the group's origin to their right and
    // bottom edges (ignoring rotation and corner offsets); 0 when empty.
    double width() const override;
    double height() const override;

  private:
    friend class DisplayObject;
    void erase(DisplayObject* child);

    std::vector<std::unique_ptr<DisplayObject>> children_;
};
