// Stands in for the internet the game reaches from the page, since the test machine has none and
// a test must not depend on it: the time service answers the page's own clock and the
// connectivity probe gets through. Any other outside address is refused with a 503 the console
// watch reports, so a new request the game makes is seen, not silently lost.
export class OutsideNetwork {
  static async serve(context, localAddress) {
    const network = new OutsideNetwork();
    await context.route(
      (url) => !url.href.startsWith(localAddress),
      (route) => network.answer(route),
    );
    return network;
  }

  constructor() {
    this.asked = [];
  }

  async answer(route) {
    const url = new URL(route.request().url());
    this.asked.push(url.href);
    if (url.hostname === 'worldtimeapi.org' && url.pathname === '/api/ip') {
      await route.fulfill({
        status: 200,
        contentType: 'application/json',
        headers: { 'Access-Control-Allow-Origin': '*' },
        body: JSON.stringify({ utc_datetime: new Date().toISOString() }),
      });
    } else if (url.hostname === 'www.google.com' && url.pathname === '/') {
      await route.fulfill({
        status: 200,
        contentType: 'text/html',
        headers: { 'Access-Control-Allow-Origin': '*' },
        body: '<!doctype html>',
      });
    } else {
      await route.fulfill({ status: 503, body: 'not reachable from the browser tests' });
    }
  }
}
