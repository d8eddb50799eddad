// The browser build the tests play: build/web of the checkout, or COASTER_WEB_DIR.
import { existsSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

export const webBuildFolder = resolve(
  process.env.COASTER_WEB_DIR ?? join(dirname(fileURLToPath(import.meta.url)), '../../../build/web'),
);

export function webBuildPresent() {
  return existsSync(join(webBuildFolder, 'coaster.html'));
}
