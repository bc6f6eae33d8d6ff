#!/usr/bin/env python3
"""Writes the small model files the loader tests read, into tests/engine/fixtures/:

  two_bone.glb         a bar of two joints, "root" and "tip" 1 m above it, its
                       upper half bound to "tip"; clip "bend" turns "tip" 90
                       degrees about z in 1 s; clip "rise" moves "root" up 2 m
  broken.glb           two_bone.glb cut off in the middle of its binary chunk
  missing_texture.glb  a box whose material names the texture "missing.png"
"""

import os
import sys



sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from glb import Glb, Mesh, box  # noqa: E402


def two_bone(path):
    g = Glb()
    body = g.material("tint body", (1.0, 1.0, 1.0))
    cap = g.material("cap", (0.2, 0.4, 0.6), roughness=0.3)
    lower, upper = Mesh(), Mesh()
    lower.append(*box((0.2, 1.0, 0.2), (0, 0.5, 0)), joint=0)
    upper.append(*box((0.2, 1.0, 0.2), (0, 1.5, 0)), joint=1)
    mesh = g.mesh("Bar", {body: lower, cap: upper}, skinned=True)
    armature = g.node("Armature")
    root = g.node("root", armature, translation=(0, 0, 0))
    tip = g.node("tip", root, translation=(0, 1, 0))
    skin = g.skin([root, tip], [(0, 0, 0), (0, 1, 0)])
    g.node("Bar", armature, mesh=mesh, skin=skin)
    g.animation("bend", 1.0, {tip: [(0.0, ("z", 0)), (1.0, ("z", 90))]})
    g.animation("rise", 1.0, {("t", root): [(0.0, (0, 0, 0)), (1.0, (0, 2, 0))]}, {"stride": 1.5})
    g.write(path)


def missing_texture(path):
    g = Glb()
    m = Mesh()
    m.append(*box((1, 1, 1)))
    material = g.material("painted", (0.8, 0.6, 0.4))
    g.gltf["materials"][material]["pbrMetallicRoughness"]["baseColorTexture"] = {"index": 0}
    g.gltf["textures"] = [{"source": 0}]
    g.gltf["images"] = [{"uri": "missing.png"}]
    mesh = g.mesh("Box", {material: m})
    g.node("Box", mesh=mesh)
    g.write(path)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "tests", "engine",
                                                             "fixtures")
    os.makedirs(out, exist_ok=True)
    two_bone(os.path.join(out, "two_bone.glb"))
    data = open(os.path.join(out, "two_bone.glb"), "rb").read()
    open(os.path.join(out, "broken.glb"), "wb").write(data[: len(data) * 2 // 3])
    missing_texture(os.path.join(out, "missing_texture.glb"))
    print("fixtures written to", os.path.normpath(out))


if __name__ == "__main__":
    main()
