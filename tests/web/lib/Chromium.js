// Debian's chromium, headless, with software WebGL, at a portrait phone's size. Each launch gets a
// fresh profile folder, so the browser's stores (IndexedDB among them) start empty.
import { mkdtemp, rm } from 'node:fs/promises';
import { accessSync, constants } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, join } from 'node:path';
import { chromium } from 'playwright-core';

export const phoneViewport = { width: 540, height: 960 };

// Without the background-networking flags chromium keeps calling home, which this closed network
// refuses; the software rasteriser is the only WebGL 2 a machine without a GPU has.
const flags = [
  '--use-angle=swiftshader',
  '--enable-unsafe-swiftshader',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

export function findChromium() {
  const named = process.env.COASTER_CHROMIUM;
  const candidates = named
    ? [named]
    : (process.env.PATH ?? '')
        .split(delimiter)
        .flatMap((folder) => ['chromium', 'chromium-browser'].map((name) => join(folder, name)));
  for (const candidate of candidates) {
    try {
      accessSync(candidate, constants.X_OK);
      return candidate;
    } catch {
      // not this one
    }
  }
  throw new Error(
    named
      ? `COASTER_CHROMIUM=${named} is not an executable`
      : 'no chromium on PATH: install Debian\'s chromium or set COASTER_CHROMIUM',
  );
}

export class Chromium {
  static async launch() {
    const profile = await mkdtemp(join(tmpdir(), 'coaster-chromium-'));
    const context = await chromium.launchPersistentContext(profile, {
      executablePath: findChromium(),
      headless: true,
      args: flags,
      viewport: phoneViewport,
      deviceScaleFactor: 1,
      hasTouch: true,
      isMobile: false,
    });
    return new Chromium(context, profile);
  }

  constructor(context, profile) {
    this.context = context;
    this.profile = profile;
  }

  async newPage() {
    return this.context.newPage();
  }

  async close() {
    await this.context.close();
    await rm(this.profile, { recursive: true, force: true });
  }
}
