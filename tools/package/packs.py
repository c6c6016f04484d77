"""The packs' pictures, thumbnails, covers and archives, each in both resolutions.

A pack that comes with the game goes into the package, a pack of the shop into the content tree.
The shop's covers are in the package too, so that the shop looks whole without a connection.
"""

import zipfile

from . import catalogue
from .catalogue import COVER_SIZE, PICTURE_HEIGHT, RESOLUTIONS, THUMBNAIL_HEIGHT
from .job import SOURCES, Job
from .verbatim import copy

JPEG_QUALITY = 88
COVER_RADIUS = 32  # pixels of the full-size cover


def _fit(image, size, focus=0.5):
    from PIL import Image, ImageOps

    return ImageOps.fit(image, size, Image.LANCZOS, centering=(focus, focus))


def _divided(size, divisor):
    return size[0] // divisor, size[1] // divisor


def scale_picture(inputs, outputs, sizes, focus):
    """`sizes` go from large to small, and each is made from the one before, which is quicker."""
    from PIL import Image

    with Image.open(inputs[0]) as source:
        source.draft("RGB", sizes[0])  # lets a large JPEG decode at a fraction of its size
        image = _fit(source.convert("RGB"), sizes[0], focus)
    for path, size in zip(outputs, sizes):
        image = image.resize(size, Image.LANCZOS)
        image.save(path, quality=JPEG_QUALITY, optimize=True)


def _rounded_mask(size, radius):
    from PIL import Image, ImageDraw

    fine = 4  # PIL draws hard edges, so draw large and scale down
    mask = Image.new("L", (size[0] * fine, size[1] * fine))
    box = (0, 0, mask.width - 1, mask.height - 1)
    ImageDraw.Draw(mask).rounded_rectangle(box, radius * fine, fill=255)
    return mask.reduce(fine)


def make_cover(inputs, outputs, focus):
    from PIL import Image

    with Image.open(inputs[0]) as picture:
        for path, divisor in zip(outputs, RESOLUTIONS.values()):
            cover = _fit(picture, _divided(COVER_SIZE, divisor), focus)
            cover.putalpha(_rounded_mask(cover.size, COVER_RADIUS // divisor))
            cover.save(path)


def make_archive(inputs, outputs):
    """Flat, since the game unpacks into one folder, and undated, so that builds are alike."""
    with zipfile.ZipFile(outputs[0], "w") as archive:
        for path in inputs:
            entry = zipfile.ZipInfo(path.name)
            entry.external_attr = 0o100644 << 16  # a plain file that anyone may read
            archive.writestr(entry, path.read_bytes())


def _picture_job(folder, number, picture):
    files = {
        f"{folder}/{number}{kind}{ending}.jpg": _divided(picture.size(height), divisor)
        for kind, height in (("", PICTURE_HEIGHT), ("-thumb", THUMBNAIL_HEIGHT))
        for ending, divisor in RESOLUTIONS.items()
    }
    arguments = (list(files.values()), picture.focus)
    return Job([SOURCES / picture.file], list(files), scale_picture, arguments)


def _shop_jobs(folder, pack):
    for ending in RESOLUTIONS:
        cover = f"{folder}/prev{ending}.png"
        yield Job([cover], [f"assets/Packs/shop/prev{pack.uid}{ending}.png"], copy)
        pictures = [
            f"{folder}/{number}{kind}{ending}.jpg"
            for number, _ in pack.numbered_pictures
            for kind in ("", "-thumb")
        ]
        yield Job([*pictures, cover], [f"{folder}/pack{pack.uid}{ending}.zip"], make_archive)


def jobs():
    for pack in catalogue.load().packs:
        folder = f"{'content/packs' if pack.in_shop else 'assets/Packs'}/pack{pack.uid}"
        for number, picture in pack.numbered_pictures:
            yield _picture_job(folder, number, picture)
        covers = [f"{folder}/prev{ending}.png" for ending in RESOLUTIONS]
        yield Job([f"{folder}/1-sd.jpg"], covers, make_cover, (pack.pictures[0].focus,))
        if pack.in_shop:
            yield from _shop_jobs(folder, pack)
