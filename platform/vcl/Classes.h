// Objects, components, events and the properties that form resources set.
#pragma once

#include "vcl/Property.h"
#include "vcl/System.h"

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace vcl {

class TObject {
public:
    virtual ~TObject() = default;
};

class TComponent;
class TFormLoader;
struct DfmValue;

// Event types: handlers are bound by name from the form resource.
using TNotifyEvent = std::function<void(TObject* Sender)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;
enum TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
enum class TMouseButton { mbLeft, mbRight, mbMiddle };
using enum TMouseButton;
enum class TShiftStateItem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = Set<TShiftStateItem>;
using enum TShiftStateItem;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = std::function<void(TObject* Sender, uint16_t& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;
using TIdleEvent = std::function<void(TObject* Sender, bool& Done)>;

// Something whose published properties a form resource or a component stream sets.
class TPersistent : public TObject {
public:
    // Applies one property read from a resource; false when the class has no such property.
    virtual bool SetProperty(const AnsiString& name, const DfmValue& value, TFormLoader& loader);
    // Lists the properties a component stream stores (name, value).
    virtual void GetStreamedProperties(std::vector<std::pair<AnsiString, DfmValue>>& out) const;
};

class TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* GetOwner() const { return owner_; }
    AnsiString GetName() const { return name_; }
    void SetName(AnsiString v) { name_ = v; }
    int GetTag() const { return tag_; }
    void SetTag(int v) { tag_ = v; }
    int GetComponentCount() const { return static_cast<int>(components_.size()); }

    VCL_READONLY(TComponent, TComponent*, Owner);
    VCL_PROP(TComponent, AnsiString, Name);
    VCL_PROP(TComponent, int, Tag);
    VCL_READONLY(TComponent, int, ComponentCount);

    TComponent* Components(int i) const { return components_.at(static_cast<size_t>(i)); }
    TComponent* FindComponent(const AnsiString& name) const;

    bool SetProperty(const AnsiString& name, const DfmValue& value, TFormLoader& loader) override;
    // A nested object of the resource was created inside this one.
    virtual void ResourceChildAdded(TComponent* child);
    // The resource is about to set this object's properties; Loaded follows.
    virtual void BeginLoad() {}
    // Every property of the resource object has been set.
    virtual void Loaded() {}
    // Runs before the object is deleted by its owner, while it is still whole.
    virtual void BeforeDestruction() {}
    void GetStreamedProperties(std::vector<std::pair<AnsiString, DfmValue>>& out) const override;

    // The class name as resources and streams write it.
    virtual const char* ClassName() const = 0;

protected:
    // Owned components are destroyed with their owner, last created first.
    void DestroyComponents();

private:
    void InsertComponent(TComponent* c) { components_.push_back(c); }
    void RemoveComponent(TComponent* c);
    TComponent* owner_;
    AnsiString name_;
    int tag_ = 0;
    std::vector<TComponent*> components_;
    bool destroying_ = false;
};

#define VCL_CLASS(Name) \
    const char* ClassName() const override { return #Name; }

} // namespace vcl

#include "vcl/FileStream.h"
#include "vcl/StringList.h"
