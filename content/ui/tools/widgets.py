"""Building blocks of the UI layouts: nodes, rectangles, widgets and the game's palette.

Every function returns plain dictionaries in the prefab format that PrefabLoader reads. Positions
are reference pixels of the 480 x 800 canvas, y up. A rectangle is placed by the point of its
parent it hangs from (the anchor, as fractions of the parent) and the offset of its own centre
from that point.
"""

# ------------------------------------------------------------------------------------------ palette
# Bright and saturated, with one dark ink for text on light cards.
INK = "#1b2a4a"
WHITE = "#ffffff"
CREAM = "#fff7e6"
BLUE = "#2f6bff"
SKY = "#35a7ff"
GREEN = "#25c45a"
ORANGE = "#ff9a1f"
RED = "#ff4b5c"
YELLOW = "#ffd23f"
PURPLE = "#8e5cff"
PINK = "#ff4f9a"
CYAN = "#00b8f0"
GREY = "#c9d3e6"
NAVY = "#13254d"
BACKDROP = "#0a1433a8"  # dims the game behind a box
CLEAR = "#ffffff00"

# Box animation: the shared pop-up machine animates the box root's CanvasGroup and its "Body".
BOX_CONTROLLER = "Box"


# ------------------------------------------------------------------------------------------ rects
def rect(x=0, y=0, w=100, h=100, ax=0.5, ay=0.5):
    """A rectangle whose centre sits (x, y) from the anchor point (ax, ay) of its parent."""
    r = {"type": "RectTransform"}
    if (ax, ay) != (0.5, 0.5):  # the centre of the parent is the default anchor
        r["anchorMin"] = [ax, ay]
        r["anchorMax"] = [ax, ay]
    if (x, y) != (0, 0):
        r["anchoredPosition"] = [x, y]
    r["size"] = [w, h]
    return r


def stretch(left=0, bottom=0, right=0, top=0):
    """Fills the parent, inset by the given margins."""
    if left == bottom == right == top == 0:
        return {"type": "RectTransform", "stretch": True}
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "anchoredPosition": [(left - right) / 2, (bottom - top) / 2],
            "size": [-(left + right), -(bottom + top)]}


def band(y, h, ay=0.5, left=0, right=0):
    """As wide as the parent (less the margins), h tall, centred y from the height ay."""
    return {"type": "RectTransform", "anchorMin": [0, ay], "anchorMax": [1, ay],
            "anchoredPosition": [(left - right) / 2, y], "size": [-(left + right), h]}


def left_rect(x, y, w, h, ax=0.0, ay=0.5):
    """A rectangle whose left edge sits (x, y) from the anchor point (ax, ay): by default the
    middle of the parent's left edge (rows of labels)."""
    return {"type": "RectTransform", "anchorMin": [ax, ay], "anchorMax": [ax, ay], "pivot": [0, 0.5],
            "anchoredPosition": [x, y], "size": [w, h]}


# ------------------------------------------------------------------------------------------ components
def image(sprite="", color=WHITE, raycast=False, **extra):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    c.update(extra)
    return c


def raw_image(color=CLEAR):
    return {"type": "RawImage", "color": color, "raycastTarget": False}


def text(value, size=28, color=WHITE, font="A", align="middleCenter", outline=True, gradient=None):
    c = {"type": "Text", "text": value, "font": font, "fontSize": size, "color": color,
         "alignment": align, "outline": outline}
    if gradient:
        c["useGradient"] = True
        c["gradientEndColor"] = gradient
    return c


def button(**extra):
    c = {"type": "Button"}
    c.update(extra)
    return c


def group(alpha=1.0, **extra):
    c = {"type": "CanvasGroup", "alpha": alpha}
    c.update(extra)
    return c


def animator(controller, real_time=False):
    c = {"type": "Animator", "controller": controller}
    if real_time:
        c["updateRealTime"] = True
    return c


# ------------------------------------------------------------------------------------------ nodes
def node(name, *components, children=None, active=True, layer="UI", position=None, rotation=None,
         scale=None):
    n = {"name": name}
    if layer:
        n["layer"] = layer
    if not active:
        n["active"] = False
    if position is not None:
        n["position"] = position
    if rotation is not None:
        n["rotation"] = rotation
    if scale is not None:
        n["scale"] = scale
    if components:
        n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def world(name, *components, children=None, active=True, position=None, rotation=None):
    """A 3D node (default layer, no rectangle)."""
    return node(name, *components, children=children, active=active, layer=None, position=position,
                rotation=rotation)


def label(name, value, r, size=24, color=WHITE, font="A", align="middleCenter", outline=True,
          gradient=None, active=True, extra=()):
    return node(name, r, text(value, size, color, font, align, outline, gradient), *extra, active=active)


def icon(name, sprite, r, color=WHITE, active=True, children=None, **extra):
    return node(name, r, image(sprite, color, preserveAspect=True, **extra), children=children,
                active=active)


def flat_button(name, r, color, children=(), sprite="button", active=True, extra=()):
    """A pressable rounded button: its own image catches the pointer and takes the press tint."""
    return node(name, r, image(sprite, color, raycast=True), button(), *extra, children=list(children),
                active=active)


def text_button(name, label_name, value, r, color, size=24, icon_sprite=None, active=True, inset=16):
    """A button with a label (and an optional icon left of it); the label is `inset` narrower."""
    w, h = r["size"]
    kids = []
    if icon_sprite:
        kids.append(icon("Icon", icon_sprite, rect(-w / 2 + h / 2 + 4, 2, h - 18, h - 18)))
        kids.append(label(label_name, value, rect(h / 2 - 4, 2, w - h - 12, h - 8), size))
    else:
        kids.append(label(label_name, value, rect(0, 2, w - inset, h - 8), size))
    return flat_button(name, r, color, kids, active=active)


def tile_button(name, label_name, value, sprite, r, color, size=16):
    """A square menu button: an icon above a caption."""
    w, h = r["size"]
    return flat_button(name, r, color, [
        icon("Icon", sprite, rect(0, h * 0.14, h * 0.48, h * 0.48)),
        label(label_name, value, rect(0, -h * 0.3, w - 8, h * 0.32), size),
    ])


def round_button(name, r, color, sprite, icon_scale=0.55, children=()):
    w, h = r["size"]
    return flat_button(name, r, color, [icon("Icon", sprite, rect(0, 0, w * icon_scale, h * icon_scale))]
                       + list(children), sprite="circle")


# ------------------------------------------------------------------------------------------ boxes
def box(name, w, h, children, title=None, close=None, outside=None, y=0, backdrop=BACKDROP,
        header_color=ORANGE, real_time=True, body_sprite="panel", body_color=BLUE, inner=("Inner", CREAM)):
    """A pop-up box: a dimming backdrop that blocks the game below, and the animated "Body".

    title: (label name, English text) on a ribbon at the top of the body, or None.
    close: name of the round close button at the body's top-right corner, or None.
    outside: name of a button that covers the backdrop (a tap outside the body), or None.
    inner: (name, colour) of the card inside the frame, or None.
    """
    body_kids = [node(inner[0], stretch(12, 12, 12, 12), image("panel", inner[1]))] if inner else []
    if title:
        label_name, value = title
        ribbon = min(w - 120, 340)  # leaves room for the close button in the corner
        size = 28 if len(value) <= 10 else 24  # long titles stay on one line
        body_kids.append(node("Header", rect(0, -4, ribbon, 64, 0.5, 1.0), image("button", header_color),
                              children=[label(label_name, value, rect(0, 3, ribbon - 16, 52), size)]))
    body_kids += children
    if close:
        body_kids.append(round_button(close, rect(-14, -14, 56, 56, 1.0, 1.0), RED, "close", 0.5))
    if outside:
        back = node(outside, stretch(), image("", backdrop, raycast=True), button())
    else:
        back = node("Backdrop", stretch(), image("", backdrop, raycast=True))
    return node(name, stretch(), group(), animator(BOX_CONTROLLER, real_time), active=False, children=[
        back,
        node("Body", rect(0, y, w, h), image(body_sprite, body_color, raycast=True), children=body_kids),
    ])


def note(name, value, r, size=18, color=INK, font="B", align="middleCenter"):
    """Body text on a light card: dark, no outline."""
    return label(name, value, r, size, color, font, align, outline=False)
