// Counts pixels of a screenshot by colour within a part of the picture, as the desktop stories'
// png_probe does. The PNG is decoded by the browser itself, so no image library is needed.
export class ScreenColours {
  static async read(page, png) {
    const pixels = await page.evaluate(async (base64) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      const data = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
      return { width: bitmap.width, height: bitmap.height, rgba: Array.from(data) };
    }, png.toString('base64'));
    return new ScreenColours(pixels.width, pixels.height, pixels.rgba);
  }

  constructor(width, height, rgba) {
    this.width = width;
    this.height = height;
    this.rgba = rgba;
  }

  // Pixels within tolerance (per channel) of colour, in the area given as fractions of the
  // picture from its top left: {x0, y0, x1, y1}.
  count([r, g, b], tolerance, area) {
    return this.countWhere(area, (pr, pg, pb) =>
      Math.abs(pr - r) <= tolerance && Math.abs(pg - g) <= tolerance && Math.abs(pb - b) <= tolerance,
    );
  }

  // Pixels whose every channel is below the level.
  dark(level, area) {
    return this.countWhere(area, (pr, pg, pb) => pr < level && pg < level && pb < level);
  }

  // Pixels that differ from the other picture by more than tolerance in a channel.
  differing(other, tolerance) {
    let changed = 0;
    for (let i = 0; i < this.rgba.length; i += 4) {
      for (let c = 0; c < 3; ++c) {
        if (Math.abs(this.rgba[i + c] - other.rgba[i + c]) > tolerance) {
          ++changed;
          break;
        }
      }
    }
    return changed;
  }

  countWhere({ x0, y0, x1, y1 }, matches) {
    let found = 0;
    for (let y = Math.floor(y0 * this.height); y < Math.floor(y1 * this.height); ++y) {
      for (let x = Math.floor(x0 * this.width); x < Math.floor(x1 * this.width); ++x) {
        const i = (y * this.width + x) * 4;
        if (matches(this.rgba[i], this.rgba[i + 1], this.rgba[i + 2])) {
          ++found;
        }
      }
    }
    return found;
  }
}
