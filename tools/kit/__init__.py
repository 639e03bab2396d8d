"""The content kit: what the tools under tools/ share.

  kit.svg     the SVG primitives of the house style (sprites)
  kit.scene   the scene language: objects, sprites, colliders, placing areas, furniture,
              props, a room's frame, writing a scene file, and the generated blocks of
              hand-written scenes
  kit.people  the characters: who they are, how they look, their templates, the bar

Every tool writes under one output folder, `out()`: assets/ unless tools/make_all is told
another one. What the tools read of the hand-written content comes from `source()`, the
repository's assets/.
"""
import os

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE = os.path.join(os.path.dirname(TOOLS), "assets")
_out = SOURCE


def set_out(folder):
    global _out
    _out = os.path.abspath(folder)


def out(*parts):
    """A path under the output folder; its folder is made."""
    p = os.path.join(_out, *parts)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    return p


def source(*parts):
    """A path under the repository's assets/ (hand-written content the tools read)."""
    return os.path.join(SOURCE, *parts)
