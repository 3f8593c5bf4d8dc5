#!/usr/bin/env python3
"""Fails on an include that points up the house, or along a forbidden arrow, as docs/LAYERS.md
lists them, and on a per-system file named against its rule. Usage: check_layers.py [REPOSITORY]
(default: the repository holding this script)."""
import pathlib
import re
import sys

SOURCE_SUFFIXES = {".h", ".hpp", ".c", ".cpp", ".in"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
ROOM_CELL = re.compile(r"`([a-z_]+)/`")
# A file for one system ends in its system's name: serial_port_posix.cpp, sync_win32_test.cpp.
SYSTEMS = ("posix", "linux", "win32")
PER_SYSTEM_NAME = re.compile(r"^[a-z0-9_]+_(" + "|".join(SYSTEMS) + r")(_test)?$")


def read_rules(layers_page):
    """The floor of each room, and the forbidden arrows: (from rooms, to rooms, except folder)."""
    floors = {}
    forbidden = []
    for line in layers_page.read_text().splitlines():
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if len(cells) == 2 and cells[0].isdigit():
            for room in ROOM_CELL.findall(cells[1]):
                floors[room] = int(cells[0])
        elif len(cells) == 3 and ROOM_CELL.search(cells[0]) and ROOM_CELL.search(cells[1]):
            excepted = re.findall(r"`([a-z_]+)/`", cells[2])
            forbidden.append((set(ROOM_CELL.findall(cells[0])), set(ROOM_CELL.findall(cells[1])),
                              excepted[0] if excepted else None))
    return floors, forbidden


def source_files(repository, floors):
    for room in floors:
        for path in sorted((repository / room).rglob("*")):
            if path.suffix in SOURCE_SUFFIXES and path.is_file():
                yield path


def include_dirs(repository, floors):
    """Every folder named include/ in a room: where "component/header.h" is found."""
    return [path for room in floors for path in (repository / room).rglob("include")
            if path.is_dir()]


def resolve(including, name, search):
    for folder in [including.parent] + search:
        candidate = folder / name
        if candidate.is_file():
            return candidate.resolve()
    return None


def misnamed(path):
    """A file whose name holds a system's name anywhere but at its end, outside a folder of that
    system's own."""
    if any(system in path.parent.parts for system in SYSTEMS):
        return False
    words = path.stem.split("_")
    return any(system in words for system in SYSTEMS) and not PER_SYSTEM_NAME.match(path.stem)


def room_of(repository, path):
    return path.relative_to(repository).parts[0]


def main():
    repository = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else __file__).resolve()
    if repository.is_file():
        repository = repository.parent.parent
    floors, forbidden = read_rules(repository / "docs" / "LAYERS.md")
    if not floors:
        print("docs/LAYERS.md lists no floors")
        return 1
    search = include_dirs(repository, floors)
    faults = []
    arrows = 0
    for path in source_files(repository, floors):
        if misnamed(path):
            faults.append(f"{path.relative_to(repository)}: a file for one system ends in "
                          f"_{'/_'.join(SYSTEMS)} (or that and _test)")
        source_room = room_of(repository, path)
        for name in INCLUDE.findall(path.read_text(errors="replace")):
            target = resolve(path, name, search)
            if target is None or repository not in target.parents:
                continue  # generated, or a header of the system
            target_room = room_of(repository, target)
            if target_room == source_room or target_room not in floors:
                continue
            arrows += 1
            where = f"{path.relative_to(repository)}: \"{name}\" ({source_room} -> {target_room})"
            if floors[target_room] >= floors[source_room]:
                faults.append(f"{where} points up or sideways: floor {floors[source_room]} to "
                              f"floor {floors[target_room]}")
            for sources, targets, excepted in forbidden:
                in_exception = excepted is not None and excepted in path.relative_to(
                    repository).parts[1:-1]
                if source_room in sources and target_room in targets and not in_exception:
                    faults.append(f"{where} is a forbidden arrow")
    for fault in faults:
        print(fault)
    print(f"{arrows} arrows between rooms checked, {len(faults)} against the layers")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
