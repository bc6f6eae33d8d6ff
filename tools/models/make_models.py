#!/usr/bin/env python3
"""Makes every model of the spa as a .glb file in content/models/.

    python3 tools/models/make_models.py [OUT_DIR]

People are skinned: one joint per body part (hips, chest, head, upper and
lower arms and legs), every vertex bound to its part's joint, with the clips
the game's animator picks from (idle, walk, sit, sit_feet_up, lie, massaged,
and for the massagist idle and work). Furniture and props are static meshes.
A material whose name begins with "tint" takes the colour the game gives the
model (a visitor's outfit, a table's treatment colour); every other material
keeps its own.

The output is deterministic: running it again gives the same bytes.
"""

import math
import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from glb import Glb, Mesh, box, capsule, cylinder, ellipsoid, lathe  # noqa: E402

# ---------------------------------------------------------------- colours

SKIN = {"light": (0.93, 0.76, 0.64), "medium": (0.80, 0.58, 0.42), "deep": (0.50, 0.33, 0.23)}
HAIR = {"dark": (0.18, 0.12, 0.09), "auburn": (0.50, 0.24, 0.12), "grey": (0.72, 0.70, 0.68),
        "blond": (0.86, 0.70, 0.42)}
EYE = (0.12, 0.09, 0.08)
BLUSH = (0.93, 0.58, 0.55)
WOOD = (0.62, 0.42, 0.26)
WOOD_DARK = (0.42, 0.27, 0.16)
WICKER = (0.80, 0.64, 0.40)
LINEN = (0.96, 0.93, 0.86)
TOWEL = (0.98, 0.97, 0.94)
STONE = (0.70, 0.67, 0.62)
LEAF = (0.36, 0.56, 0.34)
LEAF_LIGHT = (0.50, 0.68, 0.40)
POT = (0.78, 0.50, 0.36)
HONEY = (0.93, 0.66, 0.16)
GLASS_AMBER = (0.72, 0.42, 0.18)
LAVENDER = (0.62, 0.52, 0.76)
FLAME = (1.0, 0.82, 0.40)
WAX = (0.98, 0.94, 0.84)
GOLD = (0.88, 0.70, 0.32)
CLOTH_WHITE = (0.97, 0.97, 0.95)


class Builder:
    """Parts sorted by material (and, for people, by joint)."""

    def __init__(self):
        self.glb = Glb()
        self.materials = {}
        self.parts = {}

    def mat(self, name, color, roughness=0.8):
        if name not in self.materials:
            self.materials[name] = self.glb.material(name, color, roughness)
        return self.materials[name]

    def add(self, material, shape, joint=0):
        p, n, i = shape
        self.parts.setdefault(material, Mesh()).append(p, n, i, joint)


# ---------------------------------------------------------------- people

# Joints: name, parent, rest position for a body of height 1 and width 1.
JOINTS = [
    ("hips", None, (0.0, 0.92, 0.0)),
    ("chest", 0, (0.0, 1.12, 0.0)),
    ("head", 1, (0.0, 1.47, 0.0)),
    ("upper_arm_l", 1, (0.21, 1.40, 0.0)),
    ("lower_arm_l", 3, (0.23, 1.12, 0.0)),
    ("upper_arm_r", 1, (-0.21, 1.40, 0.0)),
    ("lower_arm_r", 5, (-0.23, 1.12, 0.0)),
    ("thigh_l", 0, (0.10, 0.90, 0.0)),
    ("shin_l", 7, (0.10, 0.48, 0.0)),
    ("thigh_r", 0, (-0.10, 0.90, 0.0)),
    ("shin_r", 9, (-0.10, 0.48, 0.0)),
]
J = {name: i for i, (name, _, _) in enumerate(JOINTS)}
LEG = 0.88  # hip joint to sole


def joint_positions(width):
    return [(x * width, y, z) for _, _, (x, y, z) in JOINTS]


def person(b, body):
    """Adds the parts of one person. `body` holds width, belly, skin, hair,
    hair_style, top ("tint" or a colour), legs, shoes, robe, sleeves, shorts."""
    w = body["width"]
    jp = joint_positions(w)
    skin = b.mat("skin", SKIN[body["skin"]], 0.7)
    hair = b.mat("hair", HAIR[body["hair"]], 0.6)
    top = b.mat("tint outfit", (1.0, 1.0, 1.0), 0.85) if body["top"] == "tint" else b.mat("top", body["top"], 0.85)
    legs = b.mat("legs", body["legs"], 0.9)
    shoes = b.mat("shoes", body["shoes"], 0.7)
    eye = b.mat("eyes", EYE, 0.3)
    blush = b.mat("blush", BLUSH, 0.9)
    trim = b.mat("trim", body["trim"], 0.8) if "trim" in body else None

    # Torso: waist to shoulders, a little flattened front to back.
    belly = body.get("belly", 0.0)
    profile = [(0.13 * w, 0.86), (0.16 * w + belly, 0.98), (0.16 * w + belly * 0.7, 1.12),
               (0.18 * w, 1.28), (0.17 * w, 1.38), (0.09 * w, 1.45)]
    b.add(top, lathe(profile, scale=(1, 1, 0.72 + belly * 0.6), segments=10, caps="top"), J["chest"])
    # Hips in the trousers' colour (or the robe's).
    hips = top if body.get("robe") else legs
    b.add(hips, ellipsoid((0.31 * w, 0.2, 0.22 + belly * 0.4), (0, 0.9, 0)), J["hips"])
    if body.get("robe"):
        # A robe down to the knees, split so the legs can move: one panel per thigh.
        for side, joint in ((1, "thigh_l"), (-1, "thigh_r")):
            b.add(top, cylinder(0.095 * w + 0.02, 0.36, (side * 0.1 * w, 0.5, 0), top_radius=0.12 * w + 0.02),
                  J[joint])
        b.add(top, box((0.34 * w, 0.05, 0.06), (0, 1.0, 0.15 + belly * 0.3)), J["chest"])  # the belt
    if trim is not None:
        b.add(trim, box((0.05, 0.36, 0.03), (0.0, 1.17, 0.125)), J["chest"])  # the tunic's placket
        b.add(trim, box((0.26 * w, 0.05, 0.2), (0.0, 0.88, 0.0)), J["hips"])
    # Neck and head.
    b.add(skin, cylinder(0.055, 0.12, (0, 1.40, 0), caps="none"), J["head"])  # both ends buried
    b.add(skin, ellipsoid((0.25, 0.29, 0.26), (0, 1.62, 0.0), segments=10, rings=5), J["head"])
    # The face's small parts are a few pixels across on a phone: few sides do.
    small = dict(segments=5, rings=3)
    b.add(skin, ellipsoid((0.05, 0.045, 0.05), (0, 1.6, 0.13), **small), J["head"])  # nose
    for side in (1, -1):
        b.add(eye, ellipsoid((0.035, 0.045, 0.02), (side * 0.055, 1.65, 0.118), **small), J["head"])
        b.add(blush, ellipsoid((0.045, 0.025, 0.015), (side * 0.08, 1.59, 0.112), **small), J["head"])
        b.add(skin, ellipsoid((0.035, 0.06, 0.04), (side * 0.125, 1.62, 0.0), **small), J["head"])  # ears
    b.add(eye, box((0.05, 0.012, 0.01), (0, 1.545, 0.118)), J["head"])  # a small smile line
    # Hair.
    style = body["hair_style"]
    b.add(hair, ellipsoid((0.27, 0.2, 0.28), (0, 1.71, -0.015), segments=10, rings=4), J["head"])
    if style in ("long", "bun"):
        b.add(hair, ellipsoid((0.26, 0.26, 0.14), (0, 1.62, -0.09)), J["head"])
    if style == "long":
        b.add(hair, box((0.24, 0.3, 0.08), (0, 1.45, -0.1)), J["chest"])
    if style == "bun":
        b.add(hair, ellipsoid((0.13, 0.13, 0.13), (0, 1.79, -0.1)), J["head"])
    if style == "short":
        b.add(hair, ellipsoid((0.25, 0.16, 0.12), (0, 1.66, -0.1)), J["head"])
    # Arms: sleeve, forearm, hand.
    sleeve = top if body.get("sleeves", True) else skin
    for side, upper, lower in ((1, "upper_arm_l", "lower_arm_l"), (-1, "upper_arm_r", "lower_arm_r")):
        s = jp[J[upper]]
        e = jp[J[lower]]
        # Limbs end in short cones, not domes: the next part or a hand covers the joint.
        b.add(sleeve, capsule(0.055 * w, 0.34, (s[0], s[1] - 0.3, 0), rings=1), J[upper])
        b.add(skin, capsule(0.045 * w, 0.26, (e[0], e[1] - 0.25, 0), rings=1), J[lower])
        b.add(skin, ellipsoid((0.07, 0.09, 0.05), (e[0], e[1] - 0.3, 0.0), rings=3), J[lower])
    # Legs: thigh, shin, shoe.
    for side, thigh, shin in ((1, "thigh_l", "shin_l"), (-1, "thigh_r", "shin_r")):
        h = jp[J[thigh]]
        k = jp[J[shin]]
        b.add(legs, capsule(0.075 * w, 0.5, (h[0], h[1] - 0.46, 0), rings=1), J[thigh])
        shin_mat = skin if body.get("shorts") else legs
        b.add(shin_mat, capsule(0.06 * w, 0.46, (k[0], 0.06, 0), rings=1), J[shin])
        b.add(shoes, box((0.11, 0.07, 0.22), (k[0], 0.035, 0.04)), J[shin])


def write_person(path, body, clips):
    b = Builder()
    person(b, body)
    jp = joint_positions(body["width"])
    root = b.glb.node("Armature")
    nodes = []
    for i, (name, parent, _) in enumerate(JOINTS):
        p = np.array(jp[i])
        local = p - np.array(jp[parent]) if parent is not None else p
        nodes.append(b.glb.node(name, root if parent is None else nodes[parent], translation=local))
    skin = b.glb.skin(nodes, jp)
    mesh = b.glb.mesh("Body", b.parts, skinned=True)
    b.glb.node("Body", root, mesh=mesh, skin=skin)
    for name, (duration, tracks, extras) in clips(nodes, jp).items():
        b.glb.animation(name, duration, tracks, extras)
    b.glb.write(path)


def loop(times, values):
    return list(zip(times, values))


def people_clips(nodes, jp):
    """Clips of a visitor. Rotations are about the joints' x axis (forward
    swing negative: the model faces +z, so a leg lifted forwards turns by -x)."""
    n = {name: nodes[i] for i, (name, _, _) in enumerate(JOINTS)}
    hip_y = jp[J["hips"]][1]
    clips = {}

    # Idle: breathing and a slow weight shift, 3 s.
    t = [0.0, 1.5, 3.0]
    clips["idle"] = (3.0, {
        n["chest"]: loop(t, [("x", 0), ("x", 2.5), ("x", 0)]),
        n["head"]: loop(t, [("y", -4), ("y", 4), ("y", -4)]),
        n["upper_arm_l"]: loop(t, [("z", 4), ("z", 6), ("z", 4)]),
        n["upper_arm_r"]: loop(t, [("z", -4), ("z", -6), ("z", -4)]),
        n["lower_arm_l"]: loop(t, [("x", -8), ("x", -12), ("x", -8)]),
        n["lower_arm_r"]: loop(t, [("x", -8), ("x", -12), ("x", -8)]),
    }, None)

    # Walk: one full cycle (two steps) in 0.8 s, the legs posed by two-joint
    # IK so the planted sole stays on the floor and slides back at an even
    # pace: while it carries the weight it moves STEP metres under the hips,
    # so one cycle covers `stride` = 2 STEP, which the game matches to the
    # walking speed.
    keys = 16
    period = 0.8
    step = 0.62
    thigh_len = jp[J["thigh_l"]][1] - jp[J["shin_l"]][1]
    shin_len = jp[J["shin_l"]][1]
    hip_offset = jp[J["hips"]][1] - jp[J["thigh_l"]][1]
    t = [period * k / keys for k in range(keys + 1)]

    def leg(phase):
        """(thigh, knee) rotations about x, and the thigh joint height, at 0..1 of the cycle."""
        if phase < 0.5:  # planted: from in front to behind
            u = phase / 0.5
            z, lift = step * (0.5 - u), 0.0
        else:            # swinging forward in a low arc
            u = (phase - 0.5) / 0.5
            z, lift = step * (u - 0.5), 0.13 * math.sin(math.pi * u)
        return z, lift

    def height(phase):
        # Lowest with the feet apart, highest as they pass: the reach stays within the leg.
        return 0.855 - 0.03 * math.cos(4.0 * math.pi * phase)

    def ik(z, down):
        d = min(math.hypot(z, down), thigh_len + shin_len - 1e-4)
        knee = math.pi - math.acos((thigh_len ** 2 + shin_len ** 2 - d * d) / (2 * thigh_len * shin_len))
        alpha = math.acos(max(-1.0, min(1.0, (thigh_len ** 2 + d * d - shin_len ** 2) / (2 * thigh_len * d))))
        forward = math.atan2(z, down) + alpha
        return -math.degrees(forward), math.degrees(knee)

    walk = {n[name]: [] for name in ("thigh_l", "shin_l", "thigh_r", "shin_r")}
    hips = []
    for time in t:
        phase = time / period
        h = height(phase)
        for side, other in (("l", 0.0), ("r", 0.5)):
            z, lift = leg((phase + other) % 1.0)
            thigh_rot, knee_rot = ik(z, h - lift)
            walk[n["thigh_" + side]].append((time, ("x", thigh_rot)))
            walk[n["shin_" + side]].append((time, ("x", knee_rot)))
        hips.append((time, (0.0, h + hip_offset, 0.0)))
    arm = [(time, ("x", 20 * math.cos(2 * math.pi * time / period))) for time in t]
    arm_other = [(time, ("x", -20 * math.cos(2 * math.pi * time / period))) for time in t]
    walk.update({
        n["upper_arm_l"]: arm,
        n["upper_arm_r"]: arm_other,
        n["lower_arm_l"]: [(time, ("x", -20)) for time in t],
        n["lower_arm_r"]: [(time, ("x", -20)) for time in t],
        n["chest"]: [(time, ("y", -6 * math.cos(2 * math.pi * time / period))) for time in t],
        ("t", n["hips"]): hips,
    })
    clips["walk"] = (period, walk, {"stride": 2.0 * step})

    # Sit on a waiting seat: thighs forward, shins down, hands on the lap.
    t = [0.0, 2.0, 4.0]
    clips["sit"] = (4.0, {
        n["thigh_l"]: loop(t, [("x", -88)] * 3),
        n["thigh_r"]: loop(t, [("x", -88)] * 3),
        n["shin_l"]: loop(t, [("x", 88)] * 3),
        n["shin_r"]: loop(t, [("x", 88)] * 3),
        n["upper_arm_l"]: loop(t, [("x", -25), ("x", -28), ("x", -25)]),
        n["upper_arm_r"]: loop(t, [("x", -25), ("x", -28), ("x", -25)]),
        n["lower_arm_l"]: loop(t, [("x", -50)] * 3),
        n["lower_arm_r"]: loop(t, [("x", -50)] * 3),
        n["head"]: loop(t, [("y", 6), ("y", -6), ("y", 6)]),
        n["chest"]: loop(t, [("x", 0), ("x", 2), ("x", 0)]),
    }, None)

    # Reclined with the feet up on the foot rest.
    clips["sit_feet_up"] = (4.0, {
        n["thigh_l"]: loop(t, [("x", -70)] * 3),
        n["thigh_r"]: loop(t, [("x", -70)] * 3),
        n["shin_l"]: loop(t, [("x", 20)] * 3),
        n["shin_r"]: loop(t, [("x", 20)] * 3),
        n["upper_arm_l"]: loop(t, [("z", 14), ("z", 16), ("z", 14)]),
        n["upper_arm_r"]: loop(t, [("z", -14), ("z", -16), ("z", -14)]),
        n["lower_arm_l"]: loop(t, [("x", -30)] * 3),
        n["lower_arm_r"]: loop(t, [("x", -30)] * 3),
        n["chest"]: loop(t, [("x", 0), ("x", 2), ("x", 0)]),
    }, None)

    # Lying on the table, arms along the body, then relaxed while massaged.
    t = [0.0, 2.0, 4.0]
    clips["lie"] = (4.0, {
        n["upper_arm_l"]: loop(t, [("z", 6)] * 3),
        n["upper_arm_r"]: loop(t, [("z", -6)] * 3),
        n["head"]: loop(t, [("x", -8)] * 3),
    }, None)
    clips["massaged"] = (4.0, {
        n["upper_arm_l"]: loop(t, [("z", 10), ("z", 14), ("z", 10)]),
        n["upper_arm_r"]: loop(t, [("z", -10), ("z", -14), ("z", -10)]),
        n["lower_arm_l"]: loop(t, [("x", -15)] * 3),
        n["lower_arm_r"]: loop(t, [("x", -15)] * 3),
        n["head"]: loop(t, [(("x", -8), ("y", 12))] * 3),
        n["chest"]: loop(t, [("x", 0), ("x", -3), ("x", 0)]),
        n["shin_l"]: loop(t, [("x", 0), ("x", 12), ("x", 0)]),
        n["shin_r"]: loop(t, [("x", 10), ("x", 0), ("x", 10)]),
    }, None)
    return clips


def massagist_clips(nodes, jp):
    n = {name: nodes[i] for i, (name, _, _) in enumerate(JOINTS)}
    clips = {}
    # Waiting at an empty table: standing easy, arms down by the sides, only
    # breathing and a slow look around (hands held forward read as working).
    t = [0.0, 2.0, 4.0]
    clips["idle"] = (4.0, {
        n["chest"]: loop(t, [("x", 0), ("x", 2), ("x", 0)]),
        n["upper_arm_l"]: loop(t, [(("x", -4), ("z", 6)), (("x", -6), ("z", 7)), (("x", -4), ("z", 6))]),
        n["upper_arm_r"]: loop(t, [(("x", -4), ("z", -6)), (("x", -6), ("z", -7)), (("x", -4), ("z", -6))]),
        n["lower_arm_l"]: loop(t, [("x", -10)] * 3),
        n["lower_arm_r"]: loop(t, [("x", -10)] * 3),
        n["head"]: loop(t, [("y", -12), ("y", 12), ("y", -12)]),
    }, None)
    # Working: leaning over the table, both hands kneading in turn.
    t = [0.0, 0.35, 0.7, 1.05, 1.4]
    clips["work"] = (1.4, {
        n["chest"]: loop(t, [("x", 24), ("x", 30), ("x", 24), ("x", 30), ("x", 24)]),
        n["head"]: loop(t, [("x", 10)] * 5),
        n["upper_arm_l"]: loop(t, [("x", v) for v in (-55, -70, -55, -45, -55)]),
        n["upper_arm_r"]: loop(t, [("x", v) for v in (-55, -45, -55, -70, -55)]),
        n["lower_arm_l"]: loop(t, [("x", v) for v in (-20, -5, -20, -35, -20)]),
        n["lower_arm_r"]: loop(t, [("x", v) for v in (-20, -35, -20, -5, -20)]),
        n["thigh_l"]: loop(t, [("x", -6)] * 5),
        n["thigh_r"]: loop(t, [("x", 8)] * 5),
    }, None)
    return clips


BODIES = {
    # A slim visitor in a robe, hair in a bun.
    "visitor_slim": dict(width=0.92, skin="light", hair="auburn", hair_style="bun", top="tint", legs=LINEN,
                         shoes=CLOTH_WHITE, robe=True),
    # A broad visitor in a T-shirt and shorts, short hair.
    "visitor_broad": dict(width=1.12, skin="deep", hair="dark", hair_style="short", top="tint",
                          legs=(0.32, 0.36, 0.46), shoes=(0.30, 0.24, 0.20), shorts=True, sleeves=True),
    # A rounder, older visitor with long grey hair and trousers.
    "visitor_round": dict(width=1.05, belly=0.04, skin="medium", hair="grey", hair_style="long", top="tint",
                          legs=(0.52, 0.44, 0.38), shoes=(0.40, 0.28, 0.22)),
    # A young visitor, blond, sleeveless top.
    "visitor_young": dict(width=0.96, skin="light", hair="blond", hair_style="long", top="tint",
                          legs=(0.30, 0.34, 0.52), shoes=(0.9, 0.9, 0.9), sleeves=False),
}
MASSAGIST = dict(width=1.0, skin="medium", hair="dark", hair_style="bun", top=(0.95, 0.96, 0.94),
                 trim=(0.40, 0.66, 0.60), legs=(0.36, 0.56, 0.52), shoes=CLOTH_WHITE)


# ---------------------------------------------------------------- furniture

def write_static(path, build):
    b = Builder()
    build(b)
    mesh = b.glb.mesh("Mesh", b.parts)
    b.glb.node(os.path.splitext(os.path.basename(path))[0], mesh=mesh)
    b.glb.write(path)


def table_base(b, cover="tint cover"):
    wood = b.mat("wood", WOOD, 0.7)
    pad = b.mat(cover, (1, 1, 1), 0.9)
    linen = b.mat("linen", LINEN, 0.95)
    towel = b.mat("towel", TOWEL, 0.95)
    for x in (-0.36, 0.36):
        for z in (-0.85, 0.85):
            b.add(wood, box((0.07, 0.62, 0.07), (x, 0.31, z)))
    b.add(wood, box((0.76, 0.05, 1.76), (0, 0.2, 0)))       # the shelf between the legs
    b.add(wood, box((0.9, 0.06, 2.0), (0, 0.65, 0)))        # the frame
    b.add(pad, box((0.86, 0.1, 1.96), (0, 0.73, 0)))        # the padded top
    b.add(linen, box((0.5, 0.07, 0.3), (0, 0.815, 0.78)))   # the pillow at the head end
    b.add(towel, box((0.7, 0.04, 0.35), (0, 0.8, -0.6)))    # a towel folded at the foot end
    b.add(towel, box((0.5, 0.1, 0.3), (0, 0.25, 0.3)))      # spare towels on the shelf
    b.add(b.mat("towel stripe", (0.85, 0.72, 0.58), 0.95), box((0.71, 0.041, 0.05), (0, 0.802, -0.5)))


def side_stool(b, x, z):
    wood = b.mat("wood dark", WOOD_DARK, 0.7)
    b.add(wood, cylinder(0.2, 0.04, (x, 0.5, z), segments=12))
    b.add(wood, cylinder(0.03, 0.5, (x, 0.0, z), segments=6, caps="none"))  # between the seat and the foot
    b.add(wood, cylinder(0.14, 0.03, (x, 0.0, z), segments=10, caps="top"))  # on the floor


def table_plain(b):
    table_base(b)
    plant = b.mat("leaf", LEAF, 0.8)
    side_stool(b, 0.7, 0.75)
    b.add(b.mat("stone", STONE, 0.6), cylinder(0.08, 0.1, (0.7, 0.54, 0.75), segments=8, caps="top"))
    b.add(plant, ellipsoid((0.16, 0.14, 0.16), (0.7, 0.68, 0.75)))


def table_aroma(b):
    table_base(b)
    side_stool(b, 0.72, 0.75)
    amber = b.mat("amber glass", GLASS_AMBER, 0.2)
    lavender = b.mat("lavender", LAVENDER, 0.7)
    cork = b.mat("wood dark", WOOD_DARK, 0.7)
    for i, (dx, dz, h) in enumerate(((-0.08, -0.05, 0.16), (0.06, -0.07, 0.12), (0.0, 0.08, 0.2))):
        b.add(amber, cylinder(0.045, h, (0.72 + dx, 0.54, 0.75 + dz), segments=8, caps="top"))
        b.add(cork, cylinder(0.022, 0.04, (0.72 + dx, 0.54 + h, 0.75 + dz), segments=6, caps="top"))
    # A lavender sprig in a small vase.
    b.add(b.mat("stone", STONE, 0.6), cylinder(0.05, 0.1, (0.6, 0.54, 0.62), segments=8, caps="top"))
    for k in range(4):
        a = k * math.pi / 2
        b.add(lavender, capsule(0.018, 0.2, (0.6 + 0.02 * math.cos(a), 0.62, 0.62 + 0.02 * math.sin(a)),
                                segments=5, rings=1))


def table_head(b):
    table_base(b)
    pad = b.mat("tint cover", (1, 1, 1), 0.9)
    wood = b.mat("wood", WOOD, 0.7)
    # A face cradle beyond the head end, a ring cushion on a post.
    b.add(wood, box((0.06, 0.2, 0.2), (0, 0.66, 1.08)))
    b.add(pad, lathe([(0.14, 0.0), (0.2, 0.03), (0.2, 0.07), (0.14, 0.1)], (0, 0.74, 1.22), segments=14))
    b.add(b.mat("linen", LINEN, 0.95), lathe([(0.1, 0.0), (0.14, 0.05), (0.1, 0.1)], (0, 0.76, 1.22),
                                             segments=14, caps="top"))
    side_stool(b, -0.72, 0.95)
    b.add(b.mat("stone", STONE, 0.5), ellipsoid((0.14, 0.05, 0.14), (-0.72, 0.56, 0.95)))


def table_honey(b):
    table_base(b)
    side_stool(b, 0.72, 0.7)
    honey = b.mat("honey", HONEY, 0.25)
    lid = b.mat("wood dark", WOOD_DARK, 0.7)
    cloth = b.mat("gingham", (0.90, 0.36, 0.30), 0.9)
    for dx, dz, s in ((-0.06, -0.06, 1.0), (0.09, 0.02, 0.8), (-0.03, 0.1, 0.7)):
        r = 0.07 * s
        # The jar's top is under its cloth, and it stands on the stool.
        b.add(honey, lathe([(r * 0.8, 0.0), (r, 0.03), (r, 0.11 * s), (r * 0.7, 0.13 * s)],
                           (0.72 + dx, 0.54, 0.7 + dz), segments=10, caps="none"))
        b.add(cloth, cylinder(r * 1.05, 0.02, (0.72 + dx, 0.54 + 0.13 * s, 0.7 + dz), segments=10))
        b.add(lid, cylinder(r * 0.4, 0.03, (0.72 + dx, 0.56 + 0.13 * s, 0.7 + dz), segments=6, caps="top"))
    # A honey dipper leaning on the jars.
    b.add(lid, cylinder(0.012, 0.24, (0.6, 0.54, 0.7), rotation=("z", 30), segments=5, caps="top"))
    b.add(honey, ellipsoid((0.05, 0.06, 0.05), (0.6, 0.56, 0.7)))


def table_feet(b):
    """A reclining chair with a foot rest and a foot basin; the visitor's
    place is the seat, feet towards -z."""
    pad = b.mat("tint cover", (1, 1, 1), 0.9)
    wood = b.mat("wood", WOOD, 0.7)
    towel = b.mat("towel", TOWEL, 0.95)
    for x in (-0.38, 0.38):
        b.add(wood, box((0.08, 0.5, 1.0), (x, 0.25, 0.3)))           # the side panels
        b.add(wood, box((0.08, 0.08, 0.8), (x, 0.68, 0.35)))         # armrests
        b.add(wood, box((0.08, 0.2, 0.08), (x, 0.56, 0.0)))
    b.add(pad, box((0.7, 0.14, 0.95), (0, 0.45, 0.32)))              # the seat
    b.add(pad, box((0.72, 0.85, 0.16), (0, 0.8, 0.86), rotation=("x", -18)))  # the backrest
    b.add(b.mat("linen", LINEN, 0.95), box((0.4, 0.12, 0.14), (0, 1.2, 0.98), rotation=("x", -18)))
    # Foot rest with a towel, and a copper basin.
    b.add(wood, box((0.56, 0.26, 0.42), (0, 0.13, -0.55)))
    b.add(pad, box((0.58, 0.08, 0.44), (0, 0.3, -0.55)))
    b.add(towel, box((0.6, 0.03, 0.2), (0, 0.35, -0.5)))
    copper = b.mat("copper", (0.78, 0.48, 0.30), 0.3)
    # Closed at the rim, which the water inside it would lie under, unseen.
    b.add(copper, lathe([(0.16, 0.0), (0.22, 0.12), (0.2, 0.13)], (0.62, 0.0, -0.75), segments=14, caps="top"))


def canopy(b):
    """The VIP canopy over a table: four posts, a frame and draped cloth."""
    gold = b.mat("gold", GOLD, 0.3)
    drape = b.mat("drape", (0.93, 0.86, 0.90), 0.9)
    for x in (-0.6, 0.6):
        for z in (-1.15, 1.15):
            b.add(gold, cylinder(0.035, 2.3, (x, 0.0, z), segments=8, caps="none"))  # floor to knob
            b.add(gold, ellipsoid((0.09, 0.09, 0.09), (x, 2.33, z)))
    b.add(gold, box((1.3, 0.06, 0.06), (0, 2.28, -1.15)))
    b.add(gold, box((1.3, 0.06, 0.06), (0, 2.28, 1.15)))
    b.add(gold, box((0.06, 0.06, 2.36), (-0.6, 2.28, 0)))
    b.add(gold, box((0.06, 0.06, 2.36), (0.6, 2.28, 0)))
    # A valance round the frame, open in the middle: a roof of cloth would
    # hide the guest under it from the camera above.
    b.add(drape, box((1.24, 0.22, 0.02), (0, 2.17, -1.15)))
    b.add(drape, box((1.24, 0.22, 0.02), (0, 2.17, 1.15)))
    b.add(drape, box((0.02, 0.22, 2.28), (-0.6, 2.17, 0)))
    b.add(drape, box((0.02, 0.22, 2.28), (0.6, 2.17, 0)))
    for x in (-0.62, 0.62):  # swags tied to the posts
        for z in (-1.1, 1.1):
            b.add(drape, cylinder(0.09, 1.3, (x, 1.0, z), top_radius=0.05, segments=8, caps="bottom"))


def seat_wood(b):
    wood = b.mat("wood", WOOD, 0.7)
    dark = b.mat("wood dark", WOOD_DARK, 0.7)
    cushion = b.mat("tint cushion", (1, 1, 1), 0.95)
    for x in (-0.25, 0.25):
        for z in (-0.23, 0.23):
            b.add(dark, box((0.06, 0.42, 0.06), (x, 0.21, z)))
    b.add(wood, box((0.6, 0.06, 0.56), (0, 0.44, 0)))
    for k in range(3):  # slatted back
        b.add(wood, box((0.56, 0.1, 0.04), (0, 0.62 + 0.16 * k, -0.26)))
    for x in (-0.27, 0.27):
        b.add(dark, box((0.05, 0.6, 0.05), (x, 0.75, -0.26)))
        b.add(wood, box((0.06, 0.05, 0.5), (x, 0.66, 0.0)))   # armrests
        b.add(dark, box((0.05, 0.2, 0.05), (x, 0.55, 0.22)))
    b.add(cushion, box((0.5, 0.08, 0.48), (0, 0.51, 0.02)))


def seat_wicker(b):
    wicker = b.mat("wicker", WICKER, 0.9)
    weave = b.mat("wicker dark", (0.66, 0.50, 0.30), 0.9)
    cushion = b.mat("tint cushion", (1, 1, 1), 0.95)
    # A round tub chair woven in bands.
    b.add(wicker, cylinder(0.3, 0.44, (0, 0, 0), top_radius=0.32, segments=16, caps="top"))
    for k in range(4):  # bands round the tub: their discs would lie inside it
        b.add(weave, cylinder(0.305 + 0.005 * k, 0.025, (0, 0.08 + 0.1 * k, 0), segments=16, caps="none"))
    back = lathe([(0.33, 0.0), (0.35, 0.45), (0.3, 0.5)], (0, 0.44, 0), scale=(1, 1, 0.6), segments=16,
                 caps="top")
    # Only the rear half of the ring is the back: squash it behind the seat.
    p, n, i = back
    p = p.copy()
    p[:, 2] = np.minimum(p[:, 2], 0.05) - 0.08
    b.add(wicker, (p, n, i))
    b.add(cushion, cylinder(0.27, 0.09, (0, 0.44, 0.02), segments=16, caps="top"))


def plant_tall(b):
    pot = b.mat("pot", POT, 0.8)
    leaf = b.mat("leaf", LEAF, 0.8)
    light = b.mat("leaf light", LEAF_LIGHT, 0.8)
    # Closed at the rim: the stems rise from its top (soil below it would never be seen).
    b.add(pot, lathe([(0.16, 0.0), (0.22, 0.4), (0.24, 0.42)], segments=12, caps="top"))
    for k in range(7):
        a = k * 2.0 * math.pi / 7
        h = 0.5 + 0.12 * (k % 3)
        b.add(leaf if k % 2 else light,
              ellipsoid((0.1, 0.55, 0.04), (0.14 * math.cos(a), 0.4 + h * 0.5, 0.14 * math.sin(a)),
                        rotation=("y", -math.degrees(a)), rings=3))


def plant_fern(b):
    pot = b.mat("stone", STONE, 0.6)
    leaf = b.mat("leaf", LEAF, 0.8)
    light = b.mat("leaf light", LEAF_LIGHT, 0.8)
    b.add(pot, cylinder(0.16, 0.3, segments=12, top_radius=0.19, caps="top"))
    for k in range(9):
        a = k * 2.0 * math.pi / 9
        b.add(light if k % 3 else leaf,
              ellipsoid((0.12, 0.04, 0.42), (0.18 * math.sin(a), 0.4, 0.18 * math.cos(a)),
                        rotation=("y", math.degrees(a)), rings=3))
    b.add(leaf, ellipsoid((0.34, 0.3, 0.34), (0, 0.46, 0)))


def candles(b):
    wax = b.mat("wax", WAX, 0.8)
    flame = b.mat("glow flame", FLAME, 0.2)
    stone = b.mat("stone", STONE, 0.6)
    b.add(stone, cylinder(0.22, 0.04, segments=12, caps="top"))
    for dx, dz, h in ((0.0, 0.0, 0.22), (0.11, 0.06, 0.15), (-0.09, 0.08, 0.12), (0.03, -0.12, 0.1)):
        b.add(wax, cylinder(0.045, h, (dx, 0.04, dz), segments=8, caps="top"))
        b.add(flame, ellipsoid((0.025, 0.06, 0.025), (dx, 0.07 + h, dz), segments=5, rings=3))


def lamp(b):
    stone = b.mat("stone", STONE, 0.6)
    shade = b.mat("glow lamp shade", (0.99, 0.88, 0.62), 0.9)
    b.add(stone, cylinder(0.14, 0.04, segments=12, caps="top"))
    b.add(b.mat("wood dark", WOOD_DARK, 0.7), cylinder(0.025, 0.9, segments=6, caps="none"))
    b.add(shade, lathe([(0.2, 0.0), (0.14, 0.24)], (0, 0.82, 0), segments=16))


def towel_shelf(b):
    wood = b.mat("wood", WOOD, 0.7)
    towels = [b.mat("towel", TOWEL, 0.95), b.mat("towel sage", (0.70, 0.80, 0.68), 0.95),
              b.mat("towel sand", (0.90, 0.80, 0.66), 0.95)]
    for x in (-0.5, 0.5):
        b.add(wood, box((0.05, 1.5, 0.4), (x, 0.75, 0)))
    for k in range(4):
        y = 0.1 + 0.45 * k
        b.add(wood, box((1.0, 0.04, 0.4), (0, y, 0)))
        if k == 3:
            continue
        for j in range(3):
            for s in range(2):
                b.add(towels[(j + k) % 3], box((0.26, 0.09, 0.3), (-0.32 + 0.32 * j, y + 0.065 + 0.09 * s, 0)))


def wall_art(b):
    """A framed painting of hills and a sun, hung flat on a wall (faces +z)."""
    frame = b.mat("wood", WOOD, 0.7)
    b.add(frame, box((1.1, 0.8, 0.05), (0, 0, 0)))
    b.add(b.mat("sky canvas", (0.80, 0.88, 0.90), 0.9), box((0.96, 0.66, 0.02), (0, 0, 0.03)))
    b.add(b.mat("hill", (0.56, 0.70, 0.52), 0.9), ellipsoid((1.0, 0.4, 0.02), (0.1, -0.25, 0.04)))
    b.add(b.mat("hill far", (0.70, 0.80, 0.62), 0.9), ellipsoid((0.8, 0.4, 0.02), (-0.25, -0.18, 0.035)))
    b.add(b.mat("sun", (0.98, 0.80, 0.45), 0.9), ellipsoid((0.16, 0.16, 0.02), (0.25, 0.14, 0.045)))


def stones(b):
    """A zen corner: a shallow sand tray with stacked stones."""
    sand = b.mat("sand", (0.90, 0.84, 0.72), 1.0)
    stone = b.mat("stone", STONE, 0.6)
    dark = b.mat("stone dark", (0.42, 0.42, 0.42), 0.5)
    b.add(b.mat("wood", WOOD, 0.7), box((0.9, 0.08, 0.6), (0, 0.04, 0)))
    b.add(sand, box((0.84, 0.02, 0.54), (0, 0.085, 0)))
    for k, (s, y) in enumerate(((0.24, 0.12), (0.19, 0.19), (0.14, 0.25), (0.09, 0.3))):
        b.add(dark if k % 2 else stone, ellipsoid((s, 0.07, s * 0.85), (0.18, y, 0.04)))
    b.add(stone, ellipsoid((0.16, 0.08, 0.12), (-0.22, 0.12, -0.1)))


def screen_panel(b):
    """A folding screen of paper panels in wooden frames."""
    wood = b.mat("wood dark", WOOD_DARK, 0.7)
    paper = b.mat("paper", (0.98, 0.94, 0.86), 0.95)
    for k, a in enumerate((-20, 20, -20)):
        x = -0.5 + 0.5 * k
        b.add(wood, box((0.48, 1.7, 0.04), (x, 0.85, 0), rotation=("y", a)))
        b.add(paper, box((0.4, 1.5, 0.05), (x, 0.85, 0), rotation=("y", a)))


def floor_rug(b):
    rug = b.mat("rug", (0.80, 0.56, 0.46), 0.95)
    border = b.mat("rug border", (0.95, 0.86, 0.70), 0.95)
    b.add(border, box((2.0, 0.012, 1.3), (0, 0.006, 0)))
    b.add(rug, box((1.8, 0.016, 1.1), (0, 0.008, 0)))


STATIC = {
    "table_plain": table_plain, "table_aroma": table_aroma, "table_head": table_head,
    "table_honey": table_honey, "table_feet": table_feet, "canopy": canopy,
    "seat_wood": seat_wood, "seat_wicker": seat_wicker,
    "plant_tall": plant_tall, "plant_fern": plant_fern, "candles": candles, "lamp": lamp,
    "towel_shelf": towel_shelf, "wall_art": wall_art, "stones": stones, "screen": screen_panel,
    "rug": floor_rug,
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content",
                                                             "models")
    os.makedirs(out, exist_ok=True)
    for name, body in BODIES.items():
        write_person(os.path.join(out, name + ".glb"), body, people_clips)
    write_person(os.path.join(out, "massagist.glb"), MASSAGIST, massagist_clips)
    for name, build in STATIC.items():
        write_static(os.path.join(out, name + ".glb"), build)
    print("models written to", os.path.normpath(out))


if __name__ == "__main__":
    main()
