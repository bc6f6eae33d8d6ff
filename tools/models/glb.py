"""A small glTF 2.0 binary (.glb) writer and the mesh shapes the spa's models
are made of. Plain Python and numpy, so the models can be made again on any
machine without a modelling program: see make_models.py.

Coordinates are the game's: metres, y up, a model faces +z. Triangles are
wound counter-clockwise seen from outside, as glTF expects.
"""

import json
import math
import struct

import numpy as np

FLOAT, USHORT, UINT = 5126, 5123, 5125
ARRAY_BUFFER, ELEMENT_ARRAY_BUFFER = 34962, 34963


class Mesh:
    """Vertices with normals and (for skinned models) one joint per vertex."""

    def __init__(self):
        self.positions = []
        self.normals = []
        self.joints = []
        self.indices = []

    def append(self, positions, normals, indices, joint=0):
        base = len(self.positions)
        self.positions.extend(map(tuple, positions))
        self.normals.extend(map(tuple, normals))
        self.joints.extend([joint] * len(positions))
        self.indices.extend(int(i) + base for i in indices)
        return self


def _transform(positions, normals, scale, offset, rotation):
    p = np.asarray(positions, dtype=np.float64) * np.asarray(scale, dtype=np.float64)
    n = np.asarray(normals, dtype=np.float64) / np.asarray(scale, dtype=np.float64)
    if rotation is not None:
        r = rotation_matrix(*rotation)
        p = p @ r.T
        n = n @ r.T
    n /= np.maximum(np.linalg.norm(n, axis=1, keepdims=True), 1e-9)
    return p + np.asarray(offset, dtype=np.float64), n


def rotation_matrix(axis, degrees):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    if axis == "x":
        return np.array([[1, 0, 0], [0, c, -s], [0, s, c]])
    if axis == "y":
        return np.array([[c, 0, s], [0, 1, 0], [-s, 0, c]])
    return np.array([[c, -s, 0], [s, c, 0], [0, 0, 1]])


def box(size, offset=(0, 0, 0), rotation=None):
    """An axis-aligned box of full extents `size`, centred on `offset`."""
    positions, normals, indices = [], [], []
    for axis in range(3):
        for sign in (1.0, -1.0):
            n = [0.0, 0.0, 0.0]
            n[axis] = sign
            u = [0.0, 0.0, 0.0]
            v = [0.0, 0.0, 0.0]
            u[(axis + 1) % 3] = 1.0
            v[(axis + 2) % 3] = 1.0
            if sign < 0:
                u, v = v, u
            base = len(positions)
            for su, sv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                positions.append([0.5 * (n[i] + su * u[i] + sv * v[i]) for i in range(3)])
                normals.append(n)
            indices += [base, base + 1, base + 2, base, base + 2, base + 3]
    p, nn = _transform(positions, normals, size, offset, rotation)
    return p, nn, indices


def revolve(profile, segments):
    """A surface of revolution about y; `profile` holds (radius, y) from the bottom up.
    Rings share their vertices all the way round and a pole is one vertex,
    so each vertex is shaded once however many triangles meet at it."""
    positions, normals, indices = [], [], []
    prof = list(profile)
    starts, poles = [], []
    for k, (r, y) in enumerate(prof):
        # Profile normal from the neighbours.
        r0, y0 = prof[max(k - 1, 0)]
        r1, y1 = prof[min(k + 1, len(prof) - 1)]
        nr, ny = (y1 - y0), -(r1 - r0)
        length = math.hypot(nr, ny) or 1.0
        nr, ny = nr / length, ny / length
        starts.append(len(positions))
        poles.append(r <= 1e-9)
        if poles[-1]:
            positions.append([0.0, y, 0.0])
            normals.append([0.0, 1.0 if ny >= 0 else -1.0, 0.0])
            continue
        for s in range(segments):
            a = 2.0 * math.pi * s / segments
            positions.append([r * math.sin(a), y, r * math.cos(a)])
            normals.append([nr * math.sin(a), ny, nr * math.cos(a)])

    def vertex(k, s):
        return starts[k] if poles[k] else starts[k] + s % segments

    for k in range(len(prof) - 1):
        # Next to a pole one of the quad's two triangles has no area: leave it out.
        for s in range(segments):
            i0, i1, i2, i3 = vertex(k, s), vertex(k, s + 1), vertex(k + 1, s), vertex(k + 1, s + 1)
            if not poles[k]:
                indices += [i0, i1, i3]
            if not poles[k + 1]:
                indices += [i0, i3, i2]
    return positions, normals, indices


CAPS = {"both": (True, True), "top": (False, True), "bottom": (True, False), "none": (False, False)}


def _cap_discs(profile, segments, positions, normals, indices, caps="both"):
    for (r, y), ny, wanted in zip((profile[0], profile[-1]), (-1.0, 1.0), CAPS[caps]):
        if r <= 1e-6 or not wanted:
            continue
        centre = len(positions)
        positions.append([0.0, y, 0.0])
        normals.append([0.0, ny, 0.0])
        for s in range(segments):
            a = 2.0 * math.pi * s / segments
            positions.append([r * math.sin(a), y, r * math.cos(a)])
            normals.append([0.0, ny, 0.0])
        for s in range(segments):
            a, b = centre + 1 + s, centre + 1 + (s + 1) % segments
            indices += [centre, a, b] if ny > 0 else [centre, b, a]


def lathe(profile, offset=(0, 0, 0), scale=(1, 1, 1), rotation=None, segments=8, caps="both"):
    """A revolved shape, closed with flat discs where the profile is open.
    `caps` ("both", "top", "bottom", "none") leaves out the discs nobody can
    see (one standing on a surface, one buried in another part): every
    triangle costs the software rasterizer, seen or not."""
    positions, normals, indices = revolve(profile, segments)
    _cap_discs(profile, segments, positions, normals, indices, caps)
    p, n = _transform(positions, normals, scale, offset, rotation)
    return p, n, indices


def cylinder(radius, height, offset=(0, 0, 0), rotation=None, segments=8, top_radius=None, caps="both"):
    """Stands on its offset (the base centre), along y."""
    top = radius if top_radius is None else top_radius
    return lathe([(radius, 0.0), (top, height)], offset, (1, 1, 1), rotation, segments, caps)


def ellipsoid(size, offset=(0, 0, 0), rotation=None, segments=6, rings=4):
    profile = [(0.5 * math.sin(math.pi * k / rings), -0.5 * math.cos(math.pi * k / rings)) for k in range(rings + 1)]
    return lathe(profile, offset, size, rotation, segments)


def capsule(radius, length, offset=(0, 0, 0), rotation=None, segments=6, rings=2):
    """Along y from the offset up, `length` long overall, round ends."""
    r = min(radius, 0.5 * length)
    profile = []
    for k in range(rings + 1):
        a = -0.5 * math.pi + 0.5 * math.pi * k / rings
        profile.append((r * math.cos(a), r + r * math.sin(a)))
    for k in range(rings + 1):
        a = 0.5 * math.pi * k / rings
        profile.append((r * math.cos(a), length - r + r * math.sin(a)))
    return lathe(profile, offset, (1, 1, 1), rotation, segments)


class Glb:
    """Collects one glTF scene and writes it as a .glb file."""

    def __init__(self):
        self.gltf = {
            "asset": {"version": "2.0", "generator": "spa tools/models"},
            "scene": 0,
            "scenes": [{"nodes": []}],
            "nodes": [],
            "meshes": [],
            "materials": [],
            "accessors": [],
            "bufferViews": [],
            "buffers": [],
        }
        self.blob = bytearray()

    def _view(self, data, target=None):
        while len(self.blob) % 4:
            self.blob.append(0)
        view = {"buffer": 0, "byteOffset": len(self.blob), "byteLength": len(data)}
        if target is not None:
            view["target"] = target
        self.blob += data
        self.gltf["bufferViews"].append(view)
        return len(self.gltf["bufferViews"]) - 1

    def accessor(self, array, component, kind, target=None, bounds=False):
        array = np.asarray(array)
        dtype = {FLOAT: "<f4", USHORT: "<u2", UINT: "<u4"}[component]
        data = np.ascontiguousarray(array, dtype=dtype)
        acc = {"bufferView": self._view(data.tobytes(), target), "componentType": component,
               "count": int(data.shape[0]), "type": kind}
        if bounds:
            flat = data.reshape(data.shape[0], -1)
            acc["min"] = [float(v) for v in flat.min(axis=0)]
            acc["max"] = [float(v) for v in flat.max(axis=0)]
        self.gltf["accessors"].append(acc)
        return len(self.gltf["accessors"]) - 1

    def material(self, name, color, roughness=0.8, metallic=0.0):
        rgba = list(color) + [1.0] * (4 - len(color))
        self.gltf["materials"].append({"name": name, "pbrMetallicRoughness": {
            "baseColorFactor": [float(c) for c in rgba], "metallicFactor": metallic,
            "roughnessFactor": roughness}})
        return len(self.gltf["materials"]) - 1

    def mesh(self, name, parts, skinned=False):
        """`parts`: {material index: Mesh}. Returns the mesh index."""
        primitives = []
        for material, m in parts.items():
            if not m.indices:
                continue
            attributes = {
                "POSITION": self.accessor(np.array(m.positions), FLOAT, "VEC3", ARRAY_BUFFER, bounds=True),
                "NORMAL": self.accessor(np.array(m.normals), FLOAT, "VEC3", ARRAY_BUFFER),
            }
            if skinned:
                joints = np.zeros((len(m.joints), 4), dtype=np.uint16)
                joints[:, 0] = m.joints
                weights = np.zeros((len(m.joints), 4), dtype=np.float32)
                weights[:, 0] = 1.0
                attributes["JOINTS_0"] = self.accessor(joints, USHORT, "VEC4", ARRAY_BUFFER)
                attributes["WEIGHTS_0"] = self.accessor(weights, FLOAT, "VEC4", ARRAY_BUFFER)
            indices = self.accessor(np.array(m.indices), UINT, "SCALAR", ELEMENT_ARRAY_BUFFER)
            primitives.append({"attributes": attributes, "indices": indices, "material": material})
        self.gltf["meshes"].append({"name": name, "primitives": primitives})
        return len(self.gltf["meshes"]) - 1

    def node(self, name, parent=None, translation=None, **extra):
        node = {"name": name}
        if translation is not None:
            node["translation"] = [float(v) for v in translation]
        node.update(extra)
        self.gltf["nodes"].append(node)
        index = len(self.gltf["nodes"]) - 1
        if parent is None:
            self.gltf["scenes"][0]["nodes"].append(index)
        else:
            self.gltf["nodes"][parent].setdefault("children", []).append(index)
        return index

    def skin(self, joints, world_positions):
        """Joints whose rest pose is a pure translation; inverse binds from their world positions."""
        inverse = []
        for p in world_positions:
            m = np.identity(4, dtype=np.float32)
            m[:3, 3] = -np.asarray(p)
            inverse.append(m.T.reshape(16))  # column-major
        acc = self.accessor(np.array(inverse), FLOAT, "MAT4")
        self.gltf.setdefault("skins", []).append({"joints": joints, "inverseBindMatrices": acc})
        return len(self.gltf["skins"]) - 1

    def animation(self, name, duration, tracks, extras=None):
        """`tracks`: {node index: [(time, (axis, degrees)...)]} rotations, or
        {("t", node): [(time, (x, y, z))]} translations. Linear, looping in the game."""
        samplers, channels = [], []
        for key, keys in tracks.items():
            if isinstance(key, tuple):
                node, path = key[1], "translation"
                values = np.array([v for _, v in keys], dtype=np.float32)
                kind = "VEC3"
            else:
                node, path = key, "rotation"
                values = np.array([quaternion(v) for _, v in keys], dtype=np.float32)
                kind = "VEC4"
            times = np.array([t for t, _ in keys], dtype=np.float32)
            samplers.append({"input": self.accessor(times, FLOAT, "SCALAR", bounds=True),
                             "output": self.accessor(values, FLOAT, kind), "interpolation": "LINEAR"})
            channels.append({"sampler": len(samplers) - 1, "target": {"node": node, "path": path}})
        anim = {"name": name, "samplers": samplers, "channels": channels}
        if extras:
            anim["extras"] = extras
        self.gltf.setdefault("animations", []).append(anim)
        del duration  # the clip lasts until its last key

    def write(self, path):
        for key in ("materials", "meshes", "accessors", "bufferViews"):
            if not self.gltf[key]:
                del self.gltf[key]
        while len(self.blob) % 4:
            self.blob.append(0)
        self.gltf["buffers"] = [{"byteLength": len(self.blob)}]
        text = json.dumps(self.gltf, separators=(",", ":")).encode()
        while len(text) % 4:
            text += b" "
        with open(path, "wb") as f:
            total = 12 + 8 + len(text) + 8 + len(self.blob)
            f.write(struct.pack("<III", 0x46546C67, 2, total))
            f.write(struct.pack("<II", len(text), 0x4E4F534A))
            f.write(text)
            f.write(struct.pack("<II", len(self.blob), 0x004E4942))
            f.write(self.blob)


def quaternion(rotations):
    """(x, y, z, w) of a sequence of (axis, degrees) turns, applied first to last."""
    q = np.array([0.0, 0.0, 0.0, 1.0])
    if rotations and isinstance(rotations[0], str):
        rotations = (rotations,)
    for axis, degrees in rotations:
        half = math.radians(degrees) * 0.5
        s = math.sin(half)
        r = np.array([s if axis == "x" else 0.0, s if axis == "y" else 0.0, s if axis == "z" else 0.0,
                      math.cos(half)])
        q = _qmul(r, q)
    return q / np.linalg.norm(q)


def _qmul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return np.array([aw * bx + ax * bw + ay * bz - az * by, aw * by - ax * bz + ay * bw + az * bx,
                     aw * bz + ax * by - ay * bx + az * bw, aw * bw - ax * bx - ay * by - az * bz])
